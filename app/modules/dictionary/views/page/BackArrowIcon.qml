import QtQuick
import Zorkamo.Widgets

// The back arrow in the leading place of the dictionary's plain pages.
AppIcon {
    name: "arrow_back"
    size: Tokens.iconSizeMedium
    color: "white"
}
