import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// The games' filled action button: a rounded bar in its colour with white bold text, dimmed while
// disabled. `textColor` changes the text for light fills such as the amber hint.
Button {
    id: root

    property color fill: Tokens.primary
    property color textColor: "white"

    implicitHeight: 48
    padding: Tokens.spacingMedium
    font.family: Tokens.fontFamily
    font.pixelSize: Tokens.fontSizeBody
    font.bold: true
    opacity: root.enabled ? 1 : 0.5

    contentItem: Text {
        text: root.text
        font: root.font
        color: root.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: Tokens.radiusMedium
        color: root.down ? Qt.darker(root.fill, 1.12) : root.fill
    }
}
