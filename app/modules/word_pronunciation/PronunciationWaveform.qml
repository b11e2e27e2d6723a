pragma ComponentBehavior: Bound
import QtQuick
import Zorkamo.Widgets

// Thin bars: a still sine profile, and a wave running along them while playing.
Item {
    id: root

    property bool playing: false
    property color barColor: "grey"
    property real phase: 0

    NumberAnimation {
        target: root
        property: "phase"
        from: 0
        to: 1
        duration: 800
        loops: Animation.Infinite
        running: root.playing && Motion.allowed
        onRunningChanged: if (!running) root.phase = 0
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Repeater {
            model: Math.max(0, Math.floor(root.width / 5))
            delegate: Rectangle {
                required property int index
                readonly property real base: 0.35 + 0.35 * Math.abs(Math.sin(index * 0.7))
                readonly property real wave: root.playing ? 0.5 + 0.5 * Math.sin((index / 6 - root.phase) * 2 * Math.PI) : 0
                width: 3
                height: Math.max(4, root.height * 0.7 * (root.playing ? 0.3 + 0.7 * wave : base))
                radius: width / 2
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                color: root.barColor
                opacity: root.playing ? 1 : 0.6
            }
        }
    }
}
