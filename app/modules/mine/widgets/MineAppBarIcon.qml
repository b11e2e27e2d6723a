import QtQuick
import Zorkamo.Widgets

// The white person in front of the me tab's title.
AppIcon {
    name: "person"
    size: 20
    color: "white"
}
