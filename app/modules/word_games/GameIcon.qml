pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets
import Zorkamo.WordGames

// An outline icon of the games, tinted with one colour: drawn from its path, or from the icon
// font for the few the font has and no path does.
Item {
    id: root

    required property string name
    property real size: 24
    property color color: "white"

    readonly property string path: WordGamesStyle.iconPath(root.name)

    implicitWidth: root.size
    implicitHeight: root.size

    AppIcon {
        anchors.centerIn: parent
        visible: root.path.length === 0
        name: WordGamesStyle.iconGlyph(root.name)
        size: root.size
        color: root.color
    }

    // Made anew each time this item enters a window: see KitIcon.qml.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            anchors.fill: parent
            visible: root.path.length > 0
            ShapeClipping {}
            ShapePath {
                fillColor: root.color
                strokeWidth: -1
                fillRule: ShapePath.WindingFill
                scale: Qt.size(root.size / 24, root.size / 24)
                PathSvg { path: root.path }
            }
        }
    }
}
