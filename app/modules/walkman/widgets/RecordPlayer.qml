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

        // The page keeps a player for each layout: the hidden one stands still.
        readonly property bool running: root.playing && Motion.allowed && root.visible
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
        // Neither scaled nor turned: on the software renderer a smooth picture is drawn through
        // a filtered fill, where the nearest pixel gives the same picture with a plain blend.
        smooth: !waves.stepsWithTheDisc
        layers: geometry.wellLayers
    }

    // With a GPU the disc's canvas turns. Qt Quick's software renderer would draw a turned canvas
    // through a filtered transform at each of the disc's steps; there the disc is a picture that
    // stands still, turned in one pass at each step.
    LayerCanvas {
        objectName: "recordDisc"
        visible: !waves.stepsWithTheDisc
        anchors.centerIn: parent
        width: geometry.discSize
        height: geometry.discSize
        layers: waves.stepsWithTheDisc ? [] : geometry.discLayers
        rotation: root.controller.recordRotation
    }
    TurningDisc {
        objectName: "turningDisc"
        visible: waves.stepsWithTheDisc
        anchors.centerIn: parent
        width: geometry.discSize
        height: geometry.discSize
        layers: waves.stepsWithTheDisc ? geometry.discLayers : []
        angle: root.controller.recordRotation
    }

    // The centre button's glow.
    ShadowOf {
        target: centerButton
        shadow: ({color: Tokens.alpha(Tokens.primary, 0.5), x: 0, y: 0, blur: 20, spread: 2})
        cornerRadius: centerButton.radius
    }
    Rectangle {
        id: centerButton
        objectName: "centerPlayButton"
        anchors.centerIn: parent
        width: geometry.centerButtonSize
        height: geometry.centerButtonSize
        radius: width / 2
        color: Tokens.primary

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

    // The tonearm, hinged at its box's top right corner (the box at the top right, 10 in), in a
    // box that holds it at any angle of its swing. With a GPU the arm's canvas turns. Qt Quick's
    // software renderer draws a turned canvas, and a layer's picture too, through a transformed
    // fill at every frame that touches it (each of the disc's), which Qt's raster engine hands to
    // its thread pool in slices; there a canvas over the whole box stands still, draws the arm
    // turned (anew only while it swings) and is copied as it stands.
    Item {
        id: tonearmBox
        readonly property rect sweep: geometry.tonearmSweep
        readonly property real pivotX: root.width - (Tokens.spacingSmall + Tokens.borderWidthThick)
        readonly property bool drawsTurned: waves.stepsWithTheDisc
        x: Math.round(tonearmBox.pivotX) + tonearmBox.sweep.x
        y: tonearmBox.sweep.y
        width: tonearmBox.sweep.width
        height: tonearmBox.sweep.height

        Item {
            id: tonearm
            objectName: "tonearm"
            x: -tonearmBox.sweep.x - tonearm.width
            y: -tonearmBox.sweep.y
            width: geometry.tonearmWidth
            height: geometry.tonearmHeight

            readonly property real targetAngle: geometry.tonearmAngle(root.playing)
            property real angle: tonearm.targetAngle
            readonly property int swingMs: tonearmSwing.duration
            Behavior on angle {
                enabled: root.visible
                NumberAnimation {
                    id: tonearmSwing
                    duration: geometry.tonearmSwingMs
                }
            }

            transform: Rotation {
                origin.x: tonearm.width
                origin.y: 0
                angle: tonearmBox.drawsTurned ? 0 : tonearm.angle
            }

            LayerCanvas {
                visible: !tonearmBox.drawsTurned
                x: -geometry.tonearmMargin
                y: -geometry.tonearmMargin
                width: tonearm.width + 2 * geometry.tonearmMargin
                height: tonearm.height + 2 * geometry.tonearmMargin
                layers: tonearmBox.drawsTurned ? [] : geometry.tonearmLayers
            }
        }

        LayerCanvas {
            objectName: "tonearmTurned"
            visible: tonearmBox.drawsTurned
            anchors.fill: parent
            // Drawn at its own size: the nearest pixel is the picture, and a plain copy.
            smooth: false
            layers: tonearmBox.drawsTurned ? geometry.tonearmLayers : []
            offset: Qt.point(tonearm.x - geometry.tonearmMargin, tonearm.y - geometry.tonearmMargin)
            pivot: Qt.point(tonearm.x + tonearm.width, tonearm.y)
            turn: tonearm.angle
        }
    }
}
