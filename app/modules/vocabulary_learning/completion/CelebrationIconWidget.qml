pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.VocabularyLearning

// The trophy of the completion screen in its 280 × 280 box: a soft golden glow, the disc with the
// trophy (scaled by `scaleValue`) and, above them, the sparkles and ribbons thrown out while the
// bursts' timeline (`burst`, 0 to 1) runs. Nothing here takes a touch.
Item {
    id: root
    ModulePalette { id: moduleColors; source: ":/vocabulary_learning/palette.json" }
    objectName: "celebrationIcon"

    required property real scaleValue
    required property real burst

    readonly property real box: CompletionRules.boxSize
    readonly property real discSize: 150
    readonly property real glowSize: 200
    readonly property var sparkles: CompletionRules.sparklesAt(root.burst)
    readonly property var ribbons: CompletionRules.ribbonsAt(root.burst)

    implicitWidth: root.box
    implicitHeight: root.box
    width: root.box
    height: root.box

    // The glow.
    // Made anew each time this item enters a window: see KitIcon.qml.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            objectName: "celebrationGlow"
            x: (root.box - root.glowSize) / 2
            y: (root.box - root.glowSize) / 2
            width: root.glowSize
            height: root.glowSize
            ShapeClipping {}
            ShapePath {
                strokeWidth: -1
                fillGradient: RadialGradient {
                    centerX: root.glowSize / 2
                    centerY: root.glowSize / 2
                    centerRadius: root.glowSize / 2
                    focalX: root.glowSize / 2
                    focalY: root.glowSize / 2
                    GradientStop { position: 0; color: Tokens.alpha(moduleColors.color("trophyFrom"), 77 / 255) }
                    GradientStop { position: 0.55; color: Tokens.alpha(moduleColors.color("trophyMid"), 26 / 255) }
                    GradientStop { position: 1; color: Tokens.alpha(moduleColors.color("trophyMid"), 0) }
                }
                PathAngleArc {
                    centerX: root.glowSize / 2
                    centerY: root.glowSize / 2
                    radiusX: root.glowSize / 2
                    radiusY: root.glowSize / 2
                    startAngle: 0
                    sweepAngle: 360
                }
            }
        }
    }

    // The disc with the trophy.
    Item {
        objectName: "trophyDisc"
        x: (root.box - root.discSize) / 2
        y: (root.box - root.discSize) / 2
        width: root.discSize
        height: root.discSize
        scale: root.scaleValue

        // The box of the disc's face (the Shape below is made anew in each window).
        Item {
            id: face
            anchors.fill: parent
        }
        ShadowOf {
            target: face
            shadow: ({color: Tokens.alpha(moduleColors.color("trophyFrom"), 77 / 255), x: 0, y: 4, blur: 20, spread: 0})
            cornerRadius: root.discSize / 2
        }
        // Made anew each time this item enters a window: see KitIcon.qml.
        Repeater {
            model: root.Window.window ? 1 : 0
            Shape {
                anchors.fill: parent
                ShapeClipping {}
                ShapePath {
                    strokeWidth: -1
                    fillGradient: LinearGradient {
                        x1: 0
                        y1: 0
                        x2: root.discSize
                        y2: root.discSize
                        GradientStop { position: 0; color: moduleColors.color("trophyFrom") }
                        GradientStop { position: 0.5; color: moduleColors.color("trophyMid") }
                        GradientStop { position: 1; color: moduleColors.color("trophyTo") }
                    }
                    PathAngleArc {
                        centerX: root.discSize / 2
                        centerY: root.discSize / 2
                        radiusX: root.discSize / 2
                        radiusY: root.discSize / 2
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
            }
        }
        // The highlight, its corner 30 px from the disc's top left.
        // Made anew each time this item enters a window: see KitIcon.qml.
        Repeater {
            model: root.Window.window ? 1 : 0
            Shape {
                x: 30
                y: 30
                width: 60
                height: 60
                ShapeClipping {}
                ShapePath {
                    strokeWidth: -1
                    fillGradient: RadialGradient {
                        centerX: 30
                        centerY: 30
                        centerRadius: 30
                        focalX: 30
                        focalY: 30
                        GradientStop { position: 0; color: Tokens.alpha("white", 0.4) }
                        GradientStop { position: 1; color: Tokens.alpha("white", 0) }
                    }
                    PathAngleArc {
                        centerX: 30
                        centerY: 30
                        radiusX: 30
                        radiusY: 30
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
            }
        }
        // The trophy symbol over its soft shadow: 3 below, blurred by 8, with room for the blur.
        BlurredText {
            id: trophyShadow
            objectName: "trophySymbolShadow"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 3
            width: 80 + 2 * trophyShadow.margin
            height: 80 + 2 * trophyShadow.margin
            text: "emoji_events"
            font: trophySymbol.font
            color: Tokens.alpha("black", 0.3)
            blur: 8
        }
        VocabularyIcon {
            id: trophySymbol
            objectName: "trophySymbol"
            anchors.centerIn: parent
            name: "emoji_events"
            size: 80
            color: "white"
        }
    }

    // Sparkles below, ribbons above.
    Repeater {
        model: CompletionRules.sparkleCount
        delegate: Item {
            id: sparkle
            required property int index
            readonly property var piece: index < root.sparkles.length ? root.sparkles[index] : null
            objectName: "sparkle_" + index
            visible: sparkle.piece !== null && sparkle.piece.opacity > 0
            x: sparkle.piece ? sparkle.piece.x : 0
            y: sparkle.piece ? sparkle.piece.y : 0
            width: 24
            height: 24
            opacity: sparkle.piece ? sparkle.piece.opacity : 0
            scale: sparkle.piece ? sparkle.piece.scale : 1
            rotation: sparkle.piece ? sparkle.piece.rotation : 0

            // The glyph's body, which its two glows spread from: its own colour, then gold.
            Item {
                id: core
                anchors.centerIn: parent
                width: 12
                height: 12
            }
            ShadowOf {
                target: core
                shadow: ({color: Tokens.alpha(sparkle.piece ? sparkle.piece.color : "transparent", 0.8), x: 0, y: 0, blur: 12, spread: 0})
                cornerRadius: core.width / 2
            }
            ShadowOf {
                target: core
                shadow: ({color: Tokens.alpha(moduleColors.color("trophyFrom"), 0.5), x: 0, y: 0, blur: 20, spread: 0})
                cornerRadius: core.width / 2
            }
            VocabularyIcon {
                anchors.fill: parent
                name: "auto_awesome"
                size: 24
                color: sparkle.piece ? sparkle.piece.color : "transparent"
            }
        }
    }
    Repeater {
        model: CompletionRules.ribbonCount
        delegate: Rectangle {
            id: ribbon
            required property int index
            readonly property var piece: index < root.ribbons.length ? root.ribbons[index] : null
            readonly property int shape: index % 3
            objectName: "ribbon_" + index
            visible: ribbon.piece !== null && ribbon.piece.opacity > 0
            x: ribbon.piece ? ribbon.piece.x : 0
            y: ribbon.piece ? ribbon.piece.y : 0
            width: ribbon.shape === 0 ? 10 : 8
            height: ribbon.shape === 0 ? 5 : 8
            radius: ribbon.shape === 0 ? 1 : (ribbon.shape === 1 ? 4 : 2)
            color: ribbon.piece ? ribbon.piece.color : "transparent"
            opacity: ribbon.piece ? ribbon.piece.opacity : 0
            scale: ribbon.piece ? ribbon.piece.scale : 1
            rotation: (ribbon.piece ? ribbon.piece.rotation : 0) + (ribbon.shape === 2 ? 45 : 0)
        }
    }
}
