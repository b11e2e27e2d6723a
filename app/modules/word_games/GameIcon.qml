pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets
import Zorkamo.WordGames

// An outline icon of the games, tinted with one colour.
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
                PathSvg { path: WordGamesStyle.iconPath(root.name) }
            }
        }
    }
}
