pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets

// A spinning three-quarter ring: the loading display of pictures.
Item {
    id: root

    property real strokeWidth: 2
    property color color: Tokens.primary
    property bool running: visible

    implicitWidth: 24
    implicitHeight: 24

    // Made anew each time this item enters a window: see KitIcon.qml.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            id: ring
            anchors.fill: parent
            ShapeClipping {}
            ShapePath {
                strokeColor: root.color
                strokeWidth: root.strokeWidth
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: ring.width / 2
                    centerY: ring.height / 2
                    radiusX: Math.max(0, ring.width / 2 - root.strokeWidth / 2)
                    radiusY: Math.max(0, ring.height / 2 - root.strokeWidth / 2)
                    startAngle: 0
                    sweepAngle: 270
                }
            }
            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: Tokens.durationVeryLong
                loops: Animation.Infinite
                running: root.running && Motion.allowed
            }
        }
    }
}
