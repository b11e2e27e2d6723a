import QtQuick
import Zorkamo.Widgets

// The white bookmark on the bar's leading box of the learner's books.
AppIcon {
    name: "bookmark"
    size: 20
    color: "white"
}
