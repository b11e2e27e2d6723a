import QtQuick
import Zorkamo.Widgets

// The white school icon on the app bar's back box of a traditional session's view.
AppIcon {
    name: "school"
    size: 20
    color: "white"
}
