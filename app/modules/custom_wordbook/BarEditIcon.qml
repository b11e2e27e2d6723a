import QtQuick
import Zorkamo.Widgets

// The white pen on the bar's leading box while a book is edited.
AppIcon {
    name: "edit"
    size: 20
    color: "white"
}
