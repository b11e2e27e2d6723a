import QtQuick
import Zorkamo.Widgets

// One tag of the article head: the icon and the label in its colour on a tint of it.
Rectangle {
    id: root

    required property string icon
    // The icon drawn from its outline path (KitIcon) instead of the icon font.
    property bool outlineIcon: false
    required property string label
    required property color tint
    required property bool dark

    implicitWidth: row.implicitWidth + 2 * Tokens.spacingMedium
    implicitHeight: row.implicitHeight + Tokens.spacingSmall
    radius: Tokens.radiusSmall
    color: Tokens.alpha(root.tint, root.dark ? 0.15 : 0.1)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Tokens.spacingTiny
        AppIcon {
            visible: !root.outlineIcon
            anchors.verticalCenter: parent.verticalCenter
            name: root.outlineIcon ? "" : root.icon
            size: Tokens.iconSizeSmall
            color: root.tint
        }
        KitIcon {
            visible: root.outlineIcon
            anchors.verticalCenter: parent.verticalCenter
            name: root.outlineIcon ? root.icon : ""
            size: Tokens.iconSizeSmall
            color: root.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            color: root.tint
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
        }
    }
}
