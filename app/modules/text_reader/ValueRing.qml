pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets

// A circular gauge: a faint full track and an arc from the top, clockwise, over `value` (0..1)
// of the circle. Without a value (`indeterminate`) a quarter arc spins instead.
Item {
    id: root

    property real value: 0
    property bool indeterminate: false
    property color color: Tokens.primary
    property color trackColor: Tokens.alpha(root.color, 0.15)
    property real strokeWidth: Tokens.borderWidthThick * 2
    default property alias content: inner.data

    implicitWidth: Tokens.controlSize
    implicitHeight: Tokens.controlSize

    // Made anew each time this item enters a window: see KitIcon.qml.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            id: ring
            anchors.fill: parent
            readonly property real radius: Math.max(0, Math.min(ring.width, ring.height) / 2 - root.strokeWidth / 2)

            ShapeClipping {}
            ShapePath {
                strokeColor: root.trackColor
                strokeWidth: root.strokeWidth
                fillColor: "transparent"
                PathAngleArc {
                    centerX: ring.width / 2
                    centerY: ring.height / 2
                    radiusX: ring.radius
                    radiusY: ring.radius
                    startAngle: 0
                    sweepAngle: 360
                }
            }
            ShapePath {
                strokeColor: root.color
                strokeWidth: root.strokeWidth
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: ring.width / 2
                    centerY: ring.height / 2
                    radiusX: ring.radius
                    radiusY: ring.radius
                    startAngle: -90
                    sweepAngle: root.indeterminate ? 90 : 360 * Math.max(0, Math.min(1, root.value))
                }
            }
            // The spin turns the quarter arc only; once a value shows, its arc starts at the top
            // again (a stopped animator would leave its last angle on the shape).
            property real spin
            rotation: root.indeterminate ? ring.spin : 0
            NumberAnimation on spin {
                from: 0
                to: 360
                duration: Tokens.durationVeryLong
                loops: Animation.Infinite
                running: root.indeterminate && root.visible && Motion.allowed
            }
        }
    }

    Item {
        id: inner
        anchors.fill: parent
    }
}
