import QtQuick
import Zorkamo.Widgets

// The translate symbol in front of the dictionary's title.
AppIcon {
    name: "translate"
    size: Tokens.iconSizeMedium
    color: "white"
}
