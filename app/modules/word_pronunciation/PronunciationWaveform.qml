pragma ComponentBehavior: Bound
import QtQuick
import Zorkamo.Widgets

// Thin bars: a still sine profile, and a wave running along them while playing.
Item {
    id: root

    property bool isPlaying: false
    property color color: "grey"
    property real phase: 0

    NumberAnimation {
        target: root
        property: "phase"
        from: 0
        to: 1
        duration: 800
        loops: Animation.Infinite
        running: root.isPlaying && Motion.allowed
        onRunningChanged: if (!running) root.phase = 0
    }

    // floor(width / 5) bars, 3 wide with 1 on each side; bar i stands 12 + 16 * (0.3 + 0.7 * (0.5 +
    // 0.5 * sin(a))) high (16.8 to 28), a being 2 pi * phase + 2 pi * i / n while playing (a wave
    // that runs along the row every 800 ms) and 0.5 * i when still.
    Row {
        id: bars
        readonly property int count: Math.max(0, Math.floor(root.width / 5))
        anchors.centerIn: parent
        Repeater {
            model: bars.count
            delegate: Item {
                id: bar
                required property int index
                readonly property real angle: root.isPlaying ? 2 * Math.PI * root.phase + 2 * Math.PI * bar.index / bars.count
                                                           : 0.5 * bar.index
                width: 5
                height: face.height
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                Rectangle {
                    id: face
                    x: 1
                    width: 3
                    height: 12 + 16 * (0.3 + 0.7 * (0.5 + 0.5 * Math.sin(bar.angle)))
                    radius: width / 2
                    color: Tokens.alpha(root.color, root.isPlaying ? 0.9 : 0.5)
                }
            }
        }
    }
}
