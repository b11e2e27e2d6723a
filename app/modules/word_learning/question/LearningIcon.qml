pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets
import Zorkamo.WordLearning

// One icon of the learning views, drawn from its path data in one colour.
Item {
    id: root

    required property string name
    property real size: 24
    property color color: "white"

    implicitWidth: root.size
    implicitHeight: root.size

    // Made anew each time this item enters a window: see KitIcon.qml.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            anchors.fill: parent
            ShapeClipping {}
            ShapePath {
                fillColor: root.color
                strokeWidth: -1
                fillRule: ShapePath.WindingFill
                scale: Qt.size(root.size / 24, root.size / 24)
                PathSvg { path: LearningIcons.path(root.name) }
            }
        }
    }
}
