pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets

// A folder; the special folder (the default category, the picker's title) carries a star.
Item {
    id: root

    property real size: 20
    property color color: "grey"
    property bool special: false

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
                fillColor: root.color
                strokeWidth: -1
                scale: Qt.size(root.size / 24, root.size / 24)
                PathSvg {
                    path: "M3 6.5 C3 5.4 3.9 4.5 5 4.5 L9.6 4.5 L11.6 6.5 L19 6.5 C20.1 6.5 21 7.4 21 8.5 L21 17.5 C21 18.6 20.1 19.5 19 19.5 L5 19.5 C3.9 19.5 3 18.6 3 17.5 Z"
                }
            }
        }
    }
    AppIcon {
        visible: root.special
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.size * 0.36
        name: "star"
        size: root.size * 0.42
        color: "white"
        opacity: 0.95
    }
}
