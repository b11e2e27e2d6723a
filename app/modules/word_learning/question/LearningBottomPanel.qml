import QtQuick
import Zorkamo.Widgets

// The bottom bar panel of the learning views: rounded top corners, white (0xFF1E293B in dark
// mode) with a shadow above it, clear of the bottom system inset; the buttons go inside.
Item {
    id: root

    default property alias content: holder.data
    property real bottomInset: 0
    readonly property real padding: Tokens.spacingXLarge

    implicitHeight: 54 + 2 * root.padding + root.bottomInset

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: -6
        radius: Tokens.radiusXXLarge
        color: Tokens.alpha("black", Tokens.dark ? 0.25 : 0.06)
    }
    Rectangle {
        id: panel
        objectName: "learningBottomPanel"
        anchors.fill: parent
        radius: Tokens.radiusXXLarge
        color: Tokens.card
        // Square lower corners.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Tokens.radiusXXLarge
            color: panel.color
        }
    }
    Item {
        id: holder
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: 54
    }
}
