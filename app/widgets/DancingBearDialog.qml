pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets

// The dancing-bear easter egg over a black barrier: the bear dances under a pulsing spotlight,
// notes float up, and a card shows a Russian phrase with its Chinese translation.
Item {
    id: root

    required property DancingBear bear

    // Escape and Back close the dialog as its close button and the barrier do, and no other key
    // reaches the page below (Tab not a field under the barrier): it takes the keyboard focus
    // while it is open and gives it back to where it was when it closes.
    property Item returnFocus: null
    focus: true
    Keys.onPressed: event => {
        event.accepted = true
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape)
            root.close()
    }
    Component.onCompleted: {
        root.returnFocus = root.Window.activeFocusItem
        root.forceActiveFocus()
    }
    function close() {
        if (root.returnFocus)
            root.returnFocus.forceActiveFocus()
        root.bear.close()
    }

    // One phrase: the Russian line over its Chinese translation in a pill, centred in the phrase
    // card and moved down by `shift` of its own height.
    component PhraseLines: Column {
        id: lines
        property string russian
        property string chinese
        property string russianName
        property string chineseName
        property real shift: 0
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge + (lines.parent.height - 2 * Tokens.spacingXLarge - lines.implicitHeight) / 2 + lines.shift * lines.implicitHeight
        width: lines.parent.width - 2 * Tokens.spacingXLarge
        spacing: Tokens.spacingSmall

        Text {
            objectName: lines.russianName
            width: parent.width
            text: lines.russian
            color: "white"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.Bold
            font.letterSpacing: 0.5
            lineHeight: 1.4
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(chinese.implicitWidth, lines.width - 2 * Tokens.spacingMedium) + 2 * Tokens.spacingMedium
            height: chinese.implicitHeight + 2 * Tokens.spacingTiny
            radius: height / 2
            color: KitPalette.color("bearChineseBand")
            Text {
                id: chinese
                objectName: lines.chineseName
                anchors.centerIn: parent
                width: Math.min(implicitWidth, lines.width - 2 * Tokens.spacingMedium)
                text: lines.chinese
                color: KitPalette.color("bearChinese")
                font.family: Tokens.fontFamily
                font.pixelSize: 13
                lineHeight: 1.4
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    // Driven by the animations below from 0.
    property real dance
    property real rotate
    property real pulse

    SequentialAnimation on dance {
        loops: Animation.Infinite
        running: Motion.allowed
        NumberAnimation { from: 0; to: 1; duration: root.bear.danceMs }
        NumberAnimation { from: 1; to: 0; duration: root.bear.danceMs }
    }
    NumberAnimation on rotate {
        loops: Animation.Infinite
        running: Motion.allowed
        from: 0
        to: 1
        duration: root.bear.rotateMs
    }
    SequentialAnimation on pulse {
        loops: Animation.Infinite
        running: Motion.allowed
        NumberAnimation { from: 0; to: 1; duration: root.bear.pulseMs }
        NumberAnimation { from: 1; to: 0; duration: root.bear.pulseMs }
    }

    Rectangle {
        objectName: "dancingBearBarrier"
        anchors.fill: parent
        color: KitPalette.color("bearBarrier")
        // A wheel stops here too (over the card as well): the page under it stays still.
        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
            onWheel: wheel => { wheel.accepted = true }
        }
    }

    Item {
        id: dialog
        objectName: "dancingBearDialog"
        anchors.centerIn: parent
        width: card.width
        height: card.height
        NumberAnimation on scale {
            from: 0
            to: 1
            duration: root.bear.scaleMs
            easing.type: Easing.OutElastic
        }

        ShadowOf {
            target: card
            shadow: ({ color: KitPalette.color("bearCardShadow"), x: 0, y: 10, blur: 30, spread: 0 })
            cornerRadius: 32
        }
        ShadowOf {
            target: card
            shadow: ({ color: KitPalette.color("bearFrost"), x: 0, y: 1, blur: 0, spread: 1 })
            cornerRadius: 32
        }
        Rectangle {
            id: card
            objectName: "dancingBearCard"
            width: root.bear.cardWidth(Screens.isTabletLandscape, root.width)
            // No taller than the window: on a short one the stage, the phrase and the footer scroll
            // under the close button, which stays in reach.
            height: Math.min(body.y + column.implicitHeight + Tokens.spacingHuge, root.height - 2 * Tokens.spacingLarge)
            radius: 32
            border.width: Tokens.borderWidth
            border.color: KitPalette.color("bearFrost")
            gradient: Gradient {
                GradientStop { position: 0; color: KitPalette.color("bearCardTop") }
                GradientStop { position: 1; color: KitPalette.color("bearCardBottom") }
            }
            // Taps on the card stay on the card.
            MouseArea { anchors.fill: parent }

            Item {
                id: closeRow
                x: Tokens.spacingXXLarge
                y: Tokens.spacingHuge
                width: card.width - 2 * Tokens.spacingXXLarge
                height: closeButton.height
                Rectangle {
                    id: closeButton
                    objectName: "dancingBearClose"
                    anchors.right: parent.right
                    width: Tokens.iconSizeMedium + 2 * Tokens.spacingSmall
                    height: width
                    radius: width / 2
                    color: KitPalette.color("bearFrost")
                    AppIcon {
                        anchors.centerIn: parent
                        name: "close"
                        size: Tokens.iconSizeMedium
                        color: KitPalette.color("bearCross")
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.close()
                    }
                }
            }

            // The stage, the phrase and the footer.
            Flickable {
                id: body
                objectName: "dancingBearBody"
                x: Tokens.spacingXXLarge
                y: closeRow.y + closeRow.height + Tokens.spacingSmall
                width: closeRow.width
                height: card.height - body.y - Tokens.spacingHuge
                contentHeight: column.implicitHeight
                interactive: body.contentHeight > body.height
                boundsBehavior: Flickable.StopAtBounds
                // Cut at its edges only while it scrolls: otherwise the spotlight's glow shows whole.
                clip: body.interactive

                Column {
                    id: column
                    width: body.width
                    spacing: 0

                    // The stage: spotlight, bear and notes.
                    Item {
                        id: stage
                        width: parent.width
                        height: 180

                        // The spotlight is only its cyan glow.
                        ShadowOf {
                            objectName: "dancingBearSpotlight"
                            target: spot
                            shadow: ({ color: Tokens.alpha(KitPalette.color("bearCyan"), root.bear.spotlightOpacity(root.pulse)), x: 0, y: 0, blur: 30, spread: 10 })
                            cornerRadius: 20
                        }
                        Item {
                            id: spot
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: parent.bottom
                            width: 120
                            height: 40
                        }

                        // The bear's face and its shadow move, tilt and squash together.
                        Item {
                            id: bearBox
                            readonly property var move: root.bear.danceTransform(root.dance)
                            anchors.centerIn: parent
                            anchors.verticalCenterOffset: -bearBox.move.lift
                            width: 120
                            height: 120
                            rotation: bearBox.move.rotation
                            transform: Scale {
                                origin.x: 60
                                origin.y: 60
                                xScale: bearBox.move.scaleX
                                yScale: bearBox.move.scaleY
                            }
                            ShadowOf {
                                objectName: "dancingBearFaceShadow"
                                target: bearCircle
                                shadow: ({ color: KitPalette.color("bearFaceShadow"), x: 0, y: 8, blur: 20, spread: 0 })
                                cornerRadius: 60
                            }
                            Rectangle {
                                id: bearCircle
                                objectName: "dancingBearFace"
                                anchors.fill: parent
                                // Drawn upright into its own layer, which then tilts: a colour-emoji
                                // glyph drawn under a rotation comes out blank.
                                layer.enabled: true
                                layer.smooth: true
                                radius: 60
                                color: "white"
                                border.width: 3
                                border.color: KitPalette.color("bearFaceRim")
                                Text {
                                    anchors.centerIn: parent
                                    objectName: "dancingBearEmoji"
                                    text: "🐻"
                                    textFormat: Text.PlainText
                                    font.family: Tokens.emojiFontFamily
                                    font.pixelSize: 70
                                }
                            }
                        }

                        // The rising notes: 🎵, 🎶 and 🎼 in the colour-emoji face, each over a soft
                        // glow of its colour. A colour glyph takes no tint, so the glow is made of faint
                        // copies of the icon font's note in that colour spread around it, together read
                        // as a blurred one.
                        Repeater {
                            model: [["🎵", KitPalette.color("bearNotePink")], ["🎶", KitPalette.color("bearCyan")], ["🎼", KitPalette.color("bearNoteYellow")]]
                            Item {
                                id: note
                                required property var modelData
                                required property int index
                                readonly property var move: root.bear.noteTransform(note.index, root.rotate)
                                objectName: "dancingBearNote" + note.index
                                x: stage.width / 2 - width / 2 + note.move.x
                                y: stage.height / 2 - height / 2 + note.move.y
                                width: Tokens.fontSizeDisplay
                                height: Tokens.fontSizeDisplay
                                opacity: note.move.opacity
                                scale: note.move.scale
                                Repeater {
                                    model: 8
                                    AppIcon {
                                        required property int index
                                        x: 4 * Math.cos(index * Math.PI / 4)
                                        y: 4 * Math.sin(index * Math.PI / 4)
                                        name: "music_note"
                                        color: Tokens.alpha(note.modelData[1], 0.5 / 8)
                                        size: Tokens.fontSizeDisplay
                                    }
                                }
                                Text {
                                    objectName: "dancingBearNoteSymbol"
                                    anchors.centerIn: parent
                                    text: note.modelData[0]
                                    textFormat: Text.PlainText
                                    color: note.modelData[1]
                                    font.family: Tokens.emojiFontFamily
                                    font.pixelSize: Tokens.fontSizeDisplay
                                }
                            }
                        }
                    }
                    Item { width: 1; height: Tokens.spacingHuge }

                    // The phrase card: each new phrase fades in while sliding up from a fifth of its
                    // height, and the one it replaces fades out the same way back, the two centred over
                    // each other while they cross.
                    Rectangle {
                        id: phraseCard
                        width: parent.width
                        height: Math.max(phrase.implicitHeight, leaving.visible ? leaving.implicitHeight : 0) + 2 * Tokens.spacingXLarge
                        radius: Tokens.radiusXLarge
                        color: KitPalette.color("bearFrost")
                        border.width: Tokens.borderWidth
                        border.color: KitPalette.color("bearFrost")
                        clip: true

                        // The phrase on the card, which goes out when the next one comes (set, not bound:
                        // the handler below reads it before it takes the new phrase).
                        property string shownRussian
                        property string shownChinese
                        Component.onCompleted: {
                            phraseCard.shownRussian = root.bear.russian
                            phraseCard.shownChinese = root.bear.chinese
                        }
                        Connections {
                            target: root.bear
                            function onCurrentPhraseIndexChanged() {
                                leaving.russian = phraseCard.shownRussian
                                leaving.chinese = phraseCard.shownChinese
                                phraseCard.shownRussian = root.bear.russian
                                phraseCard.shownChinese = root.bear.chinese
                                switchOut.restart()
                                switchIn.restart()
                            }
                        }
                        ParallelAnimation {
                            id: switchIn
                            NumberAnimation { target: phrase; property: "opacity"; from: 0; to: 1; duration: Tokens.durationMedium }
                            NumberAnimation { target: phrase; property: "shift"; from: 0.2; to: 0; duration: Tokens.durationMedium }
                        }
                        ParallelAnimation {
                            id: switchOut
                            NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: Tokens.durationMedium }
                            NumberAnimation { target: leaving; property: "shift"; from: 0; to: 0.2; duration: Tokens.durationMedium }
                        }

                        PhraseLines {
                            id: leaving
                            visible: switchOut.running
                            opacity: 0
                            russianName: "dancingBearLeavingRussian"
                            chineseName: "dancingBearLeavingChinese"
                        }
                        PhraseLines {
                            id: phrase
                            russian: root.bear.russian
                            chinese: root.bear.chinese
                            russianName: "dancingBearRussian"
                            chineseName: "dancingBearChinese"
                        }
                    }
                    Item { width: 1; height: Tokens.spacingXXLarge }

                    Row {
                        objectName: "dancingBearFooter"
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Tokens.spacingSmall
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; name: "auto_awesome"; size: 14; color: "white"; opacity: 0.3 }
                        Text {
                            text: "RUSSIAN LEARNING"
                            color: KitPalette.color("bearFooter")
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                            font.weight: Font.DemiBold
                            font.letterSpacing: 3
                        }
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; name: "auto_awesome"; size: 14; color: "white"; opacity: 0.3 }
                    }
                }
            }
        }
    }
}
