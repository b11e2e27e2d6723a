import QtQuick
import Zorkamo.Widgets

// The white cross on the bar's leading box while words are being selected; it leaves the selection.
AppIcon {
    name: "close"
    size: 22
    color: "white"
}
