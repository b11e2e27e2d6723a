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

    // On the software renderer the icon is painted into a picture: that renderer draws a Shape's
    // node uncut whenever the clip it is handed is empty, so a Shape lying a few pixels into a
    // list's edge stands whole outside the list; an image node is cut like any other.
    readonly property bool painted: root.GraphicsInfo.api === GraphicsInfo.Software

    PaintedIcon {
        width: root.size
        height: root.size
        visible: root.painted
        path: root.painted ? KitStyle.iconPath(root.name) : ""
        color: root.color
    }

    // Elsewhere a Shape, once the window's renderer is known.
    Loader {
        anchors.fill: parent
        active: !root.painted && root.GraphicsInfo.api !== GraphicsInfo.Unknown
        sourceComponent: Item {
            id: shaped

            // Every Shape of the application is made anew each time its item enters a window. Under the
            // software renderer Qt 6.4 remembers a Shape's scene-graph node by its address alone: an item
            // that leaves its window (the content of a closed sheet) loses its node, and when it comes back
            // its new node is often allocated where the old one was, so the Shape writes its paths into a
            // node it never set up (a crash) or draws nothing. A fresh Shape starts with no node at all.
            Repeater {
                model: shaped.Window.window ? 1 : 0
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
    }
}
