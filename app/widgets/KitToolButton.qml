import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// A round, borderless action of a bar or a card: an icon of the icon font by its name (or a short
// text when no icon is named), tinted on hover and press, faded when disabled.
ToolButton {
    id: root

    property string iconName: ""
    property real iconSize: 22
    property color tone: Tokens.text

    implicitWidth: Math.max(40, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 40
    padding: Tokens.spacingSmall
    font.family: Tokens.fontFamily
    font.pixelSize: Tokens.fontSizeBody
    opacity: root.enabled ? 1 : 0.45
    hoverEnabled: true

    background: Rectangle {
        objectName: "kitToolButtonFill"
        radius: height / 2
        color: root.down ? Tokens.alpha(root.tone, 0.16) : root.hovered ? Tokens.alpha(root.tone, 0.08) : "transparent"
    }
    contentItem: Item {
        implicitWidth: root.iconName.length > 0 ? root.iconSize : children[1].implicitWidth
        implicitHeight: root.iconName.length > 0 ? root.iconSize : children[1].implicitHeight
        AppIcon {
            anchors.centerIn: parent
            visible: root.iconName.length > 0
            name: root.iconName.length > 0 ? root.iconName : "more_horiz"
            size: root.iconSize
            color: root.tone
        }
        Text {
            anchors.centerIn: parent
            visible: root.iconName.length === 0
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: root.tone
        }
    }
}
