pragma ComponentBehavior: Bound
import QtQuick
import Zorkamo.Widgets
import Zorkamo.Walkman

// The turntable: pulsing rings while words play, the disc well with the turning disc and the
// play button in its centre, and the tonearm that swings onto the disc while playing.
Item {
    id: root

    required property WalkmanController controller
    property bool largeLayout: false

    readonly property bool playing: root.controller.isPlaying
    readonly property alias geometry: geometry

    implicitWidth: geometry.boxWidth
    implicitHeight: geometry.playerSize

    RecordPlayerGeometry {
        id: geometry
        largeLayout: root.largeLayout
        dark: Tokens.dark
        primary: Tokens.primary
        secondary: Tokens.secondary
    }

    // The rings: three, a third of a period apart, growing and fading while playing; at rest
    // they stand still at their first phases.
    Item {
        id: waves
        objectName: "pulsingWaves"
        anchors.centerIn: parent
        width: geometry.playerSize
        height: geometry.playerSize

        property real t: 0
        readonly property var phases: geometry.wavePhases(waves.t)

        NumberAnimation {
            id: waveAnimation
            target: waves
            property: "t"
            from: 0
            to: 1
            duration: geometry.wavePeriodMs
            loops: Animation.Infinite
            running: root.playing && Motion.allowed
            onRunningChanged: {
                if (!waveAnimation.running)
                    waves.t = 0
            }
        }

        Repeater {
            model: 3
            Rectangle {
                required property int index
                readonly property real phase: waves.phases[index]
                anchors.centerIn: parent
                width: geometry.waveDiameter
                height: geometry.waveDiameter
                radius: width / 2
                color: geometry.waveFill
                border.width: Tokens.borderWidth
                border.color: geometry.waveBorder
                opacity: geometry.waveOpacity(phase)
                scale: geometry.waveScale(phase)
            }
        }
    }

    // The disc well and the disc, both centred on the box.
    LayerCanvas {
        objectName: "discWell"
        anchors.centerIn: parent
        width: geometry.playerSize
        height: geometry.playerSize
        layers: geometry.wellLayers
    }

    LayerCanvas {
        id: disc
        objectName: "recordDisc"
        anchors.centerIn: parent
        width: geometry.discSize
        height: geometry.discSize
        layers: geometry.discLayers
        rotation: root.controller.recordRotation
    }

    Rectangle {
        id: centerButton
        objectName: "centerPlayButton"
        anchors.centerIn: parent
        width: geometry.centerButtonSize
        height: geometry.centerButtonSize
        radius: width / 2
        color: Tokens.primary
        border.width: Tokens.borderWidthThick
        border.color: Tokens.alpha(Tokens.primary, 0.5)

        Text {
            anchors.centerIn: parent
            text: root.playing ? "pause" : "play_arrow"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: geometry.centerIconSize
            font.family: "Material Icons"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.togglePlayback()
        }
    }

    // The tonearm, hinged at its box's top right corner (the box at the top right, 10 in).
    Item {
        id: tonearm
        objectName: "tonearm"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.rightMargin: Tokens.spacingSmall + Tokens.borderWidthThick
        width: geometry.tonearmWidth
        height: geometry.tonearmHeight

        readonly property real angle: tonearmRotation.angle
        readonly property real targetAngle: geometry.tonearmAngle(root.playing)
        readonly property int swingMs: tonearmSwing.duration

        transform: Rotation {
            id: tonearmRotation
            origin.x: tonearm.width
            origin.y: 0
            angle: tonearm.targetAngle
            Behavior on angle {
                NumberAnimation {
                    id: tonearmSwing
                    duration: geometry.tonearmSwingMs
                }
            }
        }

        LayerCanvas {
            x: -geometry.tonearmMargin
            y: -geometry.tonearmMargin
            width: tonearm.width + 2 * geometry.tonearmMargin
            height: tonearm.height + 2 * geometry.tonearmMargin
            layers: geometry.tonearmLayers
        }
    }
}
