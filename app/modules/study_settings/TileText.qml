import QtQuick
import Zorkamo.Widgets

// A tile's text: its title (bold) or, with `secondary`, a small muted line.
Text {
    property bool secondary: false

    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: secondary ? Tokens.secondaryText : Tokens.text
    font.pixelSize: secondary ? Tokens.fontSizeSmall : Tokens.fontSizeBody
    font.weight: secondary ? Font.Normal : Font.Bold
    font.family: Tokens.fontFamily
}
