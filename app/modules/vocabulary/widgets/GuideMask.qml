pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets

// The guide's dimming: black at 50 % over everything but a rounded hole (corners of 12) around
// the highlight grown by `padding`, outlined by a thin translucent white line. Without a highlight
// the whole area is dimmed.
Item {
    id: root

    // The highlight's box in this item's coordinates; an empty rect means none.
    property rect highlight: Qt.rect(0, 0, 0, 0)
    property real padding: 4

    readonly property bool hasHole: root.highlight.width > 0 && root.highlight.height > 0
    readonly property rect hole: Qt.rect(root.highlight.x - root.padding, root.highlight.y - root.padding,
                                         root.highlight.width + 2 * root.padding,
                                         root.highlight.height + 2 * root.padding)
    readonly property real r: root.hasHole ? Math.min(12, root.hole.width / 2, root.hole.height / 2) : 0
    readonly property real holeLeft: root.hasHole ? root.hole.x : 0
    readonly property real holeTop: root.hasHole ? root.hole.y : 0
    readonly property real holeRight: root.hasHole ? root.hole.x + root.hole.width : 0
    readonly property real holeBottom: root.hasHole ? root.hole.y + root.hole.height : 0

    // Made anew each time this item enters a window: see KitIcon.qml.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            objectName: "guideMaskShape"
            anchors.fill: parent
            ShapeClipping {}
            // The full area and, inside it, the hole: even-odd filling leaves the hole clear.
            ShapePath {
                fillColor: Tokens.alpha("black", 0.5)
                strokeWidth: -1
                fillRule: ShapePath.OddEvenFill
                startX: 0
                startY: 0
                PathLine { x: root.width; y: 0 }
                PathLine { x: root.width; y: root.height }
                PathLine { x: 0; y: root.height }
                PathLine { x: 0; y: 0 }
                PathMove { x: root.holeLeft + root.r; y: root.holeTop }
                PathLine { x: root.holeRight - root.r; y: root.holeTop }
                PathArc { x: root.holeRight; y: root.holeTop + root.r; radiusX: root.r; radiusY: root.r }
                PathLine { x: root.holeRight; y: root.holeBottom - root.r }
                PathArc { x: root.holeRight - root.r; y: root.holeBottom; radiusX: root.r; radiusY: root.r }
                PathLine { x: root.holeLeft + root.r; y: root.holeBottom }
                PathArc { x: root.holeLeft; y: root.holeBottom - root.r; radiusX: root.r; radiusY: root.r }
                PathLine { x: root.holeLeft; y: root.holeTop + root.r }
                PathArc { x: root.holeLeft + root.r; y: root.holeTop; radiusX: root.r; radiusY: root.r }
            }
        }
    }
    // Made anew each time this item enters a window: see KitIcon.qml.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            objectName: "guideHoleOutline"
            visible: root.hasHole
            x: root.hole.x
            y: root.hole.y
            ShapeClipping {}
            ShapePath {
                fillColor: "transparent"
                strokeColor: Tokens.alpha("white", 0.3)
                strokeWidth: 2
                PathSvg { path: KitStyle.roundedRectPath(root.hole.width, root.hole.height, 12) }
            }
        }
    }
}
