pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets

// A heart, filled or drawn as an outline.
Item {
    id: root

    property real size: 18
    property color color: "grey"
    property bool filled: false

    implicitWidth: root.size
    implicitHeight: root.size

    // Made anew each time this item enters a window: see KitIcon.qml.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            anchors.fill: parent
            layer.enabled: true
            layer.samples: 4
            ShapeClipping {}
            ShapePath {
                fillColor: root.filled ? root.color : "transparent"
                strokeColor: root.color
                strokeWidth: root.filled ? 0 : Math.max(1.5, root.size / 11)
                joinStyle: ShapePath.RoundJoin
                scale: Qt.size(root.size / 24, root.size / 24)
                PathSvg {
                    path: "M12 20.5 L10.6 19.2 C5.6 14.7 2.5 11.9 2.5 8.4 C2.5 5.6 4.7 3.5 7.4 3.5 C9 3.5 10.9 4.3 12 5.7 C13.1 4.3 15 3.5 16.6 3.5 C19.3 3.5 21.5 5.6 21.5 8.4 C21.5 11.9 18.4 14.7 13.4 19.2 Z"
                }
            }
        }
    }
}
