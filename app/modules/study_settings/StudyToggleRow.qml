import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// One on/off row: the icon badge, the title over the description, and a switch in the primary
// colour. The switch shows `value` and reports a flip; whoever owns the value flips it.
SettingsCardWidget {
    id: root

    required property string title
    required property string description
    required property string icon
    required property bool value
    property string rowName: ""

    signal flipped()

    objectName: root.rowName
    Layout.fillWidth: true

    // Placed by hand, not in a row layout: the texts wrap, and a layout that shares out the row
    // from their widths laid itself out again and again when the text size changed.
    Item {
        width: parent.width
        implicitHeight: Math.max(iconTile.implicitHeight, texts.implicitHeight, toggle.implicitHeight)
        height: implicitHeight

        StudyIconTile {
            id: iconTile
            icon: root.icon
        }
        Column {
            id: texts
            anchors.left: iconTile.right
            anchors.leftMargin: Tokens.spacingMedium
            anchors.right: toggle.left
            anchors.rightMargin: Tokens.spacingMedium
            anchors.verticalCenter: parent.verticalCenter
            spacing: Tokens.spacingTiny
            Text {
                width: texts.width
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
            Text {
                width: texts.width
                visible: root.description !== ""
                text: root.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }
        KitSwitch {
            id: toggle
            objectName: root.rowName + "Switch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checked: root.value
            onToggled: {
                // The owner's value decides the position.
                toggle.checked = Qt.binding(() => root.value)
                root.flipped()
            }
        }
    }
}
