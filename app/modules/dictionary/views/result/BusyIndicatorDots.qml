import QtQuick
import Zorkamo.Widgets

// A small spinning ring for buttons that wait.
Item {
    id: root

    property color dotColor: "grey"

    implicitWidth: 18
    implicitHeight: 18

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: Qt.rgba(root.dotColor.r, root.dotColor.g, root.dotColor.b, 0.3)
    }
    Rectangle {
        width: 5
        height: 5
        radius: height / 2
        color: root.dotColor
        x: root.width / 2 - 2.5
        y: -1
    }
    RotationAnimation on rotation {
        running: root.visible && Motion.allowed
        from: 0
        to: 360
        duration: 900
        loops: Animation.Infinite
    }
}
