import QtQuick
import Zorkamo.Widgets

// The white bar chart on the statistics page's leading box.
AppIcon {
    name: "bar_chart"
    size: 20
    color: "white"
}
