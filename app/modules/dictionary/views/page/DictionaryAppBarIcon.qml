import QtQuick
import Zorkamo.Widgets

// The translate symbol in front of the dictionary's title.
Text {
    text: "译"
    color: "white"
    font.pixelSize: Tokens.fontSizeTitle
    font.weight: Font.Bold
    font.family: Tokens.fontFamily
}
