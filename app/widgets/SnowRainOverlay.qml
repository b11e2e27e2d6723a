import QtQuick
import Zorkamo.Widgets

// Falling snow over every page, one step per displayed frame; taps go through to the page below.
SnowRainWidget {
    id: root
    objectName: "snowRainEffect"
    anchors.fill: parent
    count: 50

    FrameAnimation {
        running: root.visible
        onTriggered: root.advanceFrame()
    }
}
