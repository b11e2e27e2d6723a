import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// A single-line field of the word-book forms: rounded, on the card colour, outlined in the
// primary colour while it has the focus.
TextField {
    id: root

    leftPadding: 14
    rightPadding: 14
    topPadding: 10
    bottomPadding: 10
    font.pixelSize: Tokens.fontSizeBody
    font.family: Tokens.fontFamily
    color: Tokens.text
    placeholderTextColor: Tokens.secondaryText
    selectByMouse: true
    background: Rectangle {
        radius: Tokens.radiusMedium
        color: root.readOnly ? Tokens.alpha(Tokens.primary, 0.05) : Tokens.card
        border.width: root.activeFocus ? 1.5 : 1
        border.color: root.activeFocus ? Tokens.primary : Tokens.border
    }
}
