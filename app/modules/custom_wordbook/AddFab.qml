import QtQuick
import Zorkamo.Widgets

// The round floating "+" on the primary colour at a page's bottom right.
KitToolButton {
    id: root

    width: 56
    height: 56
    iconName: "add"
    iconSize: 28
    tone: "white"
    background: Rectangle {
        radius: width / 2
        color: root.down ? Qt.darker(Tokens.primary, 1.1) : Tokens.primary
    }
}
