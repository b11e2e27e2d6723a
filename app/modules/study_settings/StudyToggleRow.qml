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

    RowLayout {
        width: parent.width
        spacing: Tokens.spacingMedium

        StudyIconTile {
            icon: root.icon
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingTiny
            Text {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
            Text {
                Layout.fillWidth: true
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
            checked: root.value
            onToggled: {
                // The owner's value decides the position.
                toggle.checked = Qt.binding(() => root.value)
                root.flipped()
            }
        }
    }
}
