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
    // they stand still at their first phases. With a GPU they move at the display's rate. Qt
    // Quick's software renderer draws every frame anew where the rings lie, the disc under them
    // included, so there they step with the turning disc, at its tick, and the two share a frame.
    PulsingRings {
        id: waves
        objectName: "pulsingWaves"
        anchors.centerIn: parent
        width: geometry.playerSize
        height: geometry.playerSize
        diameter: geometry.waveDiameter
        color: Tokens.primary
        dark: Tokens.dark
        // The disc is opaque: nothing of the rings shows under it.
        coveredRadius: geometry.discSize / 2 - 2

        readonly property bool running: root.playing && Motion.allowed
        readonly property bool stepsWithTheDisc: waves.GraphicsInfo.api === GraphicsInfo.Software
        onRunningChanged: {
            if (!waves.running)
                waves.phase = 0
        }

        NumberAnimation {
            target: waves
            property: "phase"
            from: 0
            to: 1
            duration: geometry.wavePeriodMs
            loops: Animation.Infinite
            running: waves.running && !waves.stepsWithTheDisc
        }
        Connections {
            target: root.controller
            enabled: waves.running && waves.stepsWithTheDisc
            function onRecordRotationChanged() {
                waves.phase = geometry.wavePhaseAfter(waves.phase, root.controller.rotationTickMs)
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

    // The tonearm, hinged at its box's top right corner (the box at the top right, 10 in). On the
    // software renderer it is drawn, turned, into a picture of its own, taken again only while it
    // swings: turning the canvas at every frame of the disc costs that renderer more than the
    // rings and the disc together.
    Item {
        id: tonearmPicture
        readonly property rect sweep: geometry.tonearmSweep
        readonly property real pivotX: root.width - (Tokens.spacingSmall + Tokens.borderWidthThick)
        x: Math.round(tonearmPicture.pivotX) + tonearmPicture.sweep.x
        y: tonearmPicture.sweep.y
        width: tonearmPicture.sweep.width
        height: tonearmPicture.sweep.height
        layer.enabled: waves.stepsWithTheDisc

        Item {
            id: tonearm
            objectName: "tonearm"
            x: -tonearmPicture.sweep.x - tonearm.width
            y: -tonearmPicture.sweep.y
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
}
