import QtQuick
import Zorkamo.Widgets

// The white menu icon in the reading tab's leading box.
AppIcon {
    name: "menu"
    size: 18
    color: "white"
}
