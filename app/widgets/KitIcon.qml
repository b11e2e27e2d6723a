pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets

// An outline icon drawn from its path data, tinted with one colour.
Item {
    id: root

    required property string name
    property real size: 24
    property color color: "white"

    implicitWidth: root.size
    implicitHeight: root.size

    // Every Shape of the application is made anew each time its item enters a window. Under the
    // software renderer Qt 6.4 remembers a Shape's scene-graph node by its address alone: an item
    // that leaves its window (the content of a closed sheet) loses its node, and when it comes back
    // its new node is often allocated where the old one was, so the Shape writes its paths into a
    // node it never set up (a crash) or draws nothing. A fresh Shape starts with no node at all.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            anchors.fill: parent
            // And every Shape holds a ShapeClipping: that renderer draws a Shape wholly out of a
            // list's view uncut (see shape_clipping.h).
            ShapeClipping {}
            ShapePath {
                fillColor: root.color
                strokeWidth: -1
                fillRule: ShapePath.WindingFill
                scale: Qt.size(root.size / 24, root.size / 24)
                PathSvg { path: KitStyle.iconPath(root.name) }
            }
        }
    }
}
