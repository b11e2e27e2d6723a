import QtQuick
import Zorkamo.Widgets

// The back arrow in the leading place of the dictionary's plain pages.
Text {
    text: "←"
    color: "white"
    font.pixelSize: Tokens.fontSizeTitle
    font.weight: Font.Bold
}
