import QtQuick
import Zorkamo.Widgets

// The lesson's linear progress: rounded ends on a faint track, 6 pixels high (8 on large screens).
Rectangle {
    id: root

    required property real value
    required property color tone
    property bool large: false

    implicitHeight: root.large ? 8 : 6
    radius: root.height / 2
    color: Tokens.alpha(root.tone, 0.15)

    Rectangle {
        objectName: "progressFill"
        width: Math.max(0, Math.min(1, root.value)) * root.width
        height: root.height
        radius: root.radius
        color: root.tone
    }
}
