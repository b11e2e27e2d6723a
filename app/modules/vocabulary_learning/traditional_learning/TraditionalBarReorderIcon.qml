import QtQuick
import Zorkamo.Widgets

// The white reorder icon on the app bar's back box of a traditional session's view.
AppIcon {
    name: "reorder"
    size: 20
    color: "white"
}
