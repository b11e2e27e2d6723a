import QtQuick
import Zorkamo.Widgets

// Fireworks over every page, one step per displayed frame; taps go through to the page below.
FireworksWidget {
    id: root
    objectName: "fireworksEffect"
    anchors.fill: parent
    count: 8

    FrameAnimation {
        running: root.visible
        onTriggered: root.advanceFrame()
    }
}
