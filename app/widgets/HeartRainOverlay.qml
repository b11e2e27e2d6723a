import QtQuick
import Zorkamo.Widgets

// Falling hearts over every page, one step per displayed frame; taps go through to the page below.
HeartRainWidget {
    id: root
    objectName: "heartRainEffect"
    anchors.fill: parent
    count: 15

    FrameAnimation {
        running: root.visible
        onTriggered: root.advanceFrame()
    }
}
