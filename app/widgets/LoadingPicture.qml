pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets

// The loading picture: a ring of dots in the palette's indigo, violet and pink, the largest and
// brightest one leading the others round, one dot further every frame like a looping animated
// image. It plays while it is visible.
Item {
    id: root

    property real size: 32
    // One colour for every dot instead of the palette's (transparent: the palette's).
    property color tint: "transparent"
    readonly property var colors: LoadingStyles.pictureColors()
    readonly property int dots: root.colors.length
    // The dot that leads in the current frame.
    property int frame

    width: root.size
    height: root.size
    implicitWidth: root.size
    implicitHeight: root.size

    // A step a frame, so the window draws only when a dot moves on.
    Timer {
        interval: LoadingStyles.pictureFrameMs()
        repeat: true
        running: root.visible && root.dots > 0 && Motion.allowed
        onTriggered: root.frame = (root.frame + 1) % root.dots
    }

    Repeater {
        model: root.dots
        delegate: Rectangle {
            id: dot
            required property int index
            // 0 for the leading dot, growing along its trail.
            readonly property int behind: (root.frame - dot.index + 2 * root.dots) % root.dots
            readonly property real angle: 2 * Math.PI * dot.index / root.dots - Math.PI / 2
            readonly property real diameter: root.size * 0.22 * (1 - 0.07 * dot.behind)
            readonly property real orbit: (root.size - root.size * 0.22) / 2
            x: root.size / 2 + dot.orbit * Math.cos(dot.angle) - dot.diameter / 2
            y: root.size / 2 + dot.orbit * Math.sin(dot.angle) - dot.diameter / 2
            width: dot.diameter
            height: dot.diameter
            radius: dot.diameter / 2
            antialiasing: true
            color: root.tint.a > 0 ? root.tint : root.colors[dot.index]
            opacity: 1 - 0.11 * dot.behind
        }
    }
}
