import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// A choice of the word-book forms, drawn like their fields.
ComboBox {
    id: root

    // The arrow and the list the style draws, in the theme's colours in the dark theme (the
    // style's own are light; the light theme keeps them).
    palette.buttonText: Tokens.dark ? Tokens.secondaryText : undefined
    palette.window: Tokens.dark ? Tokens.card : undefined
    palette.text: Tokens.dark ? Tokens.text : undefined

    implicitHeight: 44
    font.pixelSize: Tokens.fontSizeBody
    font.family: Tokens.fontFamily
    contentItem: Text {
        leftPadding: 14
        text: root.displayText
        font: root.font
        color: Tokens.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: Tokens.radiusMedium
        color: Tokens.card
        border.width: root.activeFocus ? 1.5 : 1
        border.color: root.activeFocus ? Tokens.primary : Tokens.border
    }
}
