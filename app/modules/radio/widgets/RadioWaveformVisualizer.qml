pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.Radio

// Twenty bars that move while the station plays; nothing otherwise. The heights come from
// RadioWaveformState, on the application clock.
Item {
    id: root

    required property RadioController controller
    required property string stationId
    required property color color
    property bool tabletLandscape: false
    readonly property alias active: waveform.active

    // The bars' room whether they show or not, so that the page around them keeps its place when
    // the station pauses (the Row of empty bars measures nothing).
    implicitWidth: waveform.barCount * waveform.barWidth * 2 - waveform.barWidth
    implicitHeight: waveform.maxHeight

    RadioWaveformState {
        id: waveform
        controller: root.controller
        stationId: root.stationId
        tabletLandscape: root.tabletLandscape
    }

    Row {
        id: bars
        objectName: "waveformBars"
        anchors.centerIn: parent
        spacing: waveform.barWidth
        visible: waveform.active
        Repeater {
            model: waveform.barCount
            delegate: Rectangle {
                required property int index
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                width: waveform.barWidth
                height: waveform.heights.length > index ? waveform.heights[index] : 0
                radius: width / 2
                gradient: Gradient {
                    GradientStop { position: 0; color: root.color }
                    GradientStop { position: 1; color: Tokens.alpha(root.color, 0.6) }
                }
            }
        }
    }
}
