import QtQuick
import Zorkamo.Widgets

// The white magnifier on the bar's leading box while words are looked for.
AppIcon {
    name: "search"
    size: 20
    color: "white"
}
