import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// The games' filled action button: a rounded bar in its colour with white bold text, dimmed while
// disabled. `textColor` changes the text for light fills such as the amber hint; `iconName` puts an
// icon of the icon font before the text.
Button {
    id: root

    property color fill: Tokens.primary
    property color textColor: "white"
    property string iconName: ""

    implicitHeight: 48
    padding: Tokens.spacingMedium
    font.family: Tokens.fontFamily
    font.pixelSize: Tokens.fontSizeBody
    font.bold: true
    opacity: root.enabled ? 1 : 0.5

    // No ids inside: the control makes its content item late.
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: Tokens.spacingSmall
            AppIcon {
                objectName: "gameButtonIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.iconName !== ""
                name: root.iconName
                size: 20
                color: root.textColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                font: root.font
                color: root.textColor
            }
        }
    }
    background: Rectangle {
        radius: Tokens.radiusMedium
        color: root.down ? Qt.darker(root.fill, 1.12) : root.fill
    }
}
