import QtQuick
import Zorkamo.Widgets

// A section title of the help centre.
Text {
    id: root
    textFormat: Text.PlainText
    color: Tokens.text
    font.family: Tokens.fontFamily
    font.pixelSize: Tokens.fontSizeTitle
    font.weight: Font.Bold
}
