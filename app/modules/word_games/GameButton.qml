import QtQuick
import Zorkamo.Widgets

// The games' filled action button: the kit's button as a rounded bar in its colour with white bold
// text, dimmed while disabled. `textColor` changes the text for light fills such as the amber
// hint; `iconName` puts an icon of the icon font before the text.
KitButton {
    id: root

    property color fill: Tokens.primary
    property color textColor: "white"

    tone: root.fill
    ink: root.textColor
    iconSize: 20
    implicitHeight: 48
    padding: Tokens.spacingMedium
    leftPadding: Tokens.spacingMedium
    rightPadding: Tokens.spacingMedium
    font.pixelSize: Tokens.fontSizeBody
    font.weight: Font.Bold
    opacity: root.enabled ? 1 : 0.5

    background: Rectangle {
        radius: Tokens.radiusMedium
        color: root.down ? Qt.darker(root.fill, 1.12) : root.fill
    }
}
