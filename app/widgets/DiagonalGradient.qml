import QtQuick
import Zorkamo.Widgets

// Fills itself with `gradient` (a horizontal one) laid from its top left corner to its bottom
// right corner: its stops run along that diagonal, each line of one colour across it.
Item {
    id: root

    property Gradient gradient: null

    clip: true

    Rectangle {
        readonly property real diagonal: Math.hypot(root.width, root.height)
        anchors.centerIn: parent
        width: diagonal
        height: diagonal
        rotation: Math.atan2(root.height, root.width) * 180 / Math.PI
        gradient: root.gradient
    }
}
