import QtQuick
import Zorkamo.Widgets

// A thin rounded bar filled from the left over `value` (0..1) of its width.
Rectangle {
    id: root

    property real value: 0
    property color fillColor: Tokens.primary

    implicitHeight: Tokens.spacingSmall
    radius: height / 2
    color: Tokens.alpha(root.fillColor, 0.15)

    Rectangle {
        width: parent.width * Math.max(0, Math.min(1, root.value))
        height: parent.height
        radius: parent.radius
        color: root.fillColor
    }
}
