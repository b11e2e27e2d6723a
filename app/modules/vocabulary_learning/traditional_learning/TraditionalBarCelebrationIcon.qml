import QtQuick
import Zorkamo.Widgets

// The white celebration icon on the app bar's back box of a traditional session's view.
AppIcon {
    name: "celebration"
    size: 20
    color: "white"
}
