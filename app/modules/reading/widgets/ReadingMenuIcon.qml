import QtQuick
import Zorkamo.Widgets

// The white menu icon in front of the reading tab's title.
Text {
    text: "\u2630"
    color: "white"
    font.pixelSize: Tokens.iconSizeSmall
}
