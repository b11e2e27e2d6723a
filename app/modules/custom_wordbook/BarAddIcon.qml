import QtQuick
import Zorkamo.Widgets

// The white plus on the bar's leading box while a book is created.
AppIcon {
    name: "add"
    size: 20
    color: "white"
}
