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

    // The soft shadow cast upwards over the content above the bar.
    ShadowOf {
        target: panel
        shadow: ({color: Tokens.alpha("black", Tokens.dark ? 0.25 : 0.06), x: 0, y: -4, blur: 12, spread: 0})
        cornerRadius: Tokens.radiusXXLarge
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
