import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// One switch card of the walkman's settings: the state's icon tile, title and description, and
// the switch.
Rectangle {
    id: root

    property bool large: false
    property string icon: ""
    property string title: ""
    property string description: ""
    property bool checked: false
    signal toggled(bool value)

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 2 * row.pad
    radius: Tokens.radiusLarge
    color: Tokens.card
    border.width: Tokens.borderWidth
    border.color: Tokens.alpha(Tokens.primary, 0.15)

    RowLayout {
        id: row
        readonly property real pad: root.large ? Tokens.spacingLarge : Tokens.spacingMedium + 2
        anchors.fill: parent
        anchors.margins: row.pad
        spacing: Tokens.spacingMedium

        Rectangle {
            implicitWidth: Tokens.actionButtonSize
            implicitHeight: Tokens.actionButtonSize
            radius: Tokens.radiusSmall
            color: root.checked ? Tokens.alpha(Tokens.primary, 0.12) : Tokens.alpha(Tokens.secondaryText, 0.12)
            AppIcon {
                anchors.centerIn: parent
                name: root.icon
                size: Tokens.iconSizeSmall
                color: root.checked ? Tokens.primary : Tokens.secondaryText
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingTiny
            Text {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                color: Tokens.text
                font.weight: Font.DemiBold
                font.pixelSize: root.large ? Tokens.fontSizeBody : Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
            Text {
                Layout.fillWidth: true
                text: root.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Tokens.secondaryText
                font.pixelSize: root.large ? Tokens.fontSizeCaption : Tokens.fontSizeCaption - 1
                font.family: Tokens.fontFamily
            }
        }
        KitSwitch {
            id: toggle
            objectName: "switch"
            checked: root.checked
            // On: a primary knob over the primary track at half strength.
            checkedTrackColor: Tokens.alpha(Tokens.primary, 0.5)
            checkedKnobColor: Tokens.primary
            onToggled: {
                root.toggled(toggle.checked)
                toggle.checked = Qt.binding(() => root.checked)
            }
        }
    }
}
