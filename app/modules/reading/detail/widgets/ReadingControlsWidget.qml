pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.Reading

// The read-aloud panel: state, progress through the paragraphs, previous paragraph, play (or
// stop while playing), stop, and the speech rate. A frosted card under the head on phones, a
// compact block of a status card, captioned tiles and a speed block in the tablet's side panel.
Item {
    id: root

    required property article article
    required property ReadingDetailController controller
    property bool isTablet: false
    property bool isCompact: false
    // What the full layout's frosted card blurs: the page's background under the content.
    property Item backdrop: null

    readonly property int total: root.controller.paragraphs.length
    readonly property int position: root.total === 0 ? 0 : Math.max(0, Math.min(root.controller.currentParagraphIndex + 1, root.total))
    readonly property real progress: root.total === 0 ? 0 : Math.max(0, Math.min(1, (root.controller.currentParagraphIndex + 1) / root.total))
    readonly property string playIcon: root.controller.isReadingCompleted ? "refresh" : (root.controller.isPlaying ? "pause" : "play_arrow")

    function play() {
        if (root.controller.isPlaying)
            root.controller.stop()
        else
            root.controller.read()
    }

    implicitHeight: layout.implicitHeight

    // One of the two layouts at a time.
    Column {
        id: layout
        width: root.width
        Repeater {
            model: root.isCompact ? 0 : 1
            delegate: fullLayout
        }
        Repeater {
            model: root.isCompact ? 1 : 0
            delegate: compactLayout
        }
    }

    // The circular play button: a diagonal gradient from the primary to the secondary colour.
    component PlayButton: Item {
        id: button
        required property real size
        objectName: "controlsPlayButton"
        width: button.size
        height: button.size
        GradientSurface {
            anchors.fill: parent
            radius: button.size / 2
            colors: [Tokens.primary, Tokens.secondary]
        }
        Text {
            anchors.centerIn: parent
            text: root.playIcon
            font.family: ReadingDetailStyle.iconFamily()
            font.pixelSize: button.size / 2
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.play()
        }
    }

    // The rate slider: -0.5 to 0.5 in steps of 0.05.
    component RateSlider: KitSlider {
        objectName: "rateSlider"
        from: -0.5
        to: 0.5
        stepSize: 0.05
        snapMode: Slider.SnapAlways
        value: Math.max(-0.5, Math.min(0.5, root.controller.readingRate))
        onMoved: root.controller.setReadingRate(value)
    }

    component RateLabel: Text {
        id: rateLabel
        // The width of the widest rate the label can show, in its font as drawn: a box this wide
        // holds every rate, at any text size, without changing while the slider is dragged.
        readonly property real widestWidth: Math.ceil(Math.max(widestUp.advanceWidth, widestDown.advanceWidth))
        objectName: "rateLabel"
        text: root.controller.rateText
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeSmall
        color: Tokens.primary
        TextMetrics {
            id: widestUp
            font: rateLabel.font
            text: "+100%"
        }
        TextMetrics {
            id: widestDown
            font: rateLabel.font
            text: "-100%"
        }
    }

    Component {
        id: fullLayout

        OptimizedFrostedGlass {
            width: layout.width
            backdrop: root.backdrop
            borderRadius: ReadingDetailStyle.cardRadius()
            padding: Tokens.spacingLarge

            Column {
                id: full
                width: parent.width
                spacing: Tokens.spacingMedium

                // Status header: the badge, the caption and the status line.
                Row {
                    spacing: Tokens.spacingMedium
                    width: full.width
                    Rectangle {
                        id: badge
                        anchors.verticalCenter: parent.verticalCenter
                        width: Tokens.iconSizeMedium + Tokens.spacingMedium
                        height: width
                        radius: width / 2
                        color: Tokens.alpha(Tokens.primary, 0.15)
                        Text {
                            anchors.centerIn: parent
                            text: "headphones"
                            font.family: ReadingDetailStyle.iconFamily()
                            font.pixelSize: Tokens.iconSizeSmall
                            color: Tokens.primary
                        }
                    }
                    Column {
                        width: full.width - badge.width - Tokens.spacingMedium
                        Text {
                            objectName: "controlsCaption"
                            text: root.controller.isPlaying ? "正在朗读" : "准备就绪"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            color: root.controller.isPlaying ? Tokens.primary : Tokens.secondaryText
                        }
                        Text {
                            objectName: "controlsStatus"
                            width: parent.width
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            text: root.controller.readingStatus.length > 0 ? root.controller.readingStatus : "点击播放开始朗读"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                            color: Tokens.text
                        }
                    }
                }

                // Progress, with the position and the total below.
                Column {
                    visible: root.total > 0
                    width: full.width
                    spacing: Tokens.spacingTiny
                    Rectangle {
                        width: parent.width
                        height: 6
                        radius: height / 2
                        color: Tokens.alpha(Tokens.secondaryText, 0.2)
                        Rectangle {
                            objectName: "controlsProgress"
                            width: parent.width * root.progress
                            height: parent.height
                            radius: parent.radius
                            color: Tokens.primary
                        }
                    }
                    Item {
                        width: parent.width
                        height: first.implicitHeight
                        Text {
                            id: first
                            text: root.position
                            font.pixelSize: Tokens.fontSizeSmall
                            color: Tokens.secondaryText
                        }
                        Text {
                            anchors.right: parent.right
                            text: root.total
                            font.pixelSize: Tokens.fontSizeSmall
                            color: Tokens.secondaryText
                        }
                    }
                }

                // Previous paragraph, play, stop: one centred row, scaled down when the card is
                // narrower than the row.
                Item {
                    width: full.width
                    height: mainControls.height * mainControls.scale
                    Row {
                        id: mainControls
                        anchors.centerIn: parent
                        spacing: Tokens.spacingXLarge
                        scale: Math.min(1, full.width / Math.max(1, mainControls.implicitWidth))
                        ReadingControlTile {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "skip_previous"
                            onClicked: root.controller.previousParagraph()
                        }
                        PlayButton {
                            anchors.verticalCenter: parent.verticalCenter
                            size: ReadingDetailStyle.playButton(root.isTablet)
                        }
                        ReadingControlTile {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "stop"
                            onClicked: root.controller.stop()
                        }
                    }
                }

                // Speech rate: icon, caption, slider, and the rate right-aligned in a fixed width.
                Row {
                    id: rateRow
                    width: full.width
                    spacing: Tokens.spacingSmall
                    Text {
                        id: rateIcon
                        anchors.verticalCenter: parent.verticalCenter
                        text: "speed"
                        font.family: ReadingDetailStyle.iconFamily()
                        font.pixelSize: Tokens.iconSizeSmall
                        color: Tokens.secondaryText
                    }
                    Text {
                        id: rateCaption
                        anchors.verticalCenter: parent.verticalCenter
                        text: "语速"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: Tokens.text
                    }
                    RateSlider {
                        anchors.verticalCenter: parent.verticalCenter
                        // What the icon, the caption and the rate leave of the row.
                        width: rateRow.width - 3 * rateRow.spacing - rateIcon.width - rateCaption.width - rate.width
                    }
                    RateLabel {
                        id: rate
                        anchors.verticalCenter: parent.verticalCenter
                        // 48 wide, or wider where the text size makes the widest rate so.
                        width: Math.max(ReadingDetailStyle.rateLabelWidth(), rate.widestWidth)
                        horizontalAlignment: Text.AlignRight
                    }
                }
            }
        }
    }

    Component {
        id: compactLayout

        Column {
            id: compact
            width: layout.width
            spacing: Tokens.spacingMedium

            // Status card: tinted and bordered in the primary colour while playing.
            Rectangle {
                id: statusCard
                objectName: "controlsStatusCard"
                width: compact.width
                height: statusColumn.implicitHeight + 2 * Tokens.spacingMedium
                radius: ReadingDetailStyle.tileRadius()
                color: root.controller.isPlaying ? "transparent" : Tokens.alpha(Tokens.secondaryText, 0.08)
                border.width: root.controller.isPlaying ? 1 : 0
                border.color: Tokens.alpha(Tokens.primary, 0.4)
                GradientSurface {
                    visible: root.controller.isPlaying
                    anchors.fill: parent
                    radius: statusCard.radius
                    colors: [Tokens.alpha(Tokens.primary, 0.1), Tokens.alpha(Tokens.secondary, 0.1)]
                    borderColor: Tokens.alpha(Tokens.primary, 0.4)
                    borderWidth: 1
                }
                Column {
                    id: statusColumn
                    x: Tokens.spacingMedium
                    y: Tokens.spacingMedium
                    width: statusCard.width - 2 * Tokens.spacingMedium
                    spacing: Tokens.spacingSmall

                    // Without paragraphs: only the hint.
                    Row {
                        visible: root.total === 0
                        spacing: Tokens.spacingSmall
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "info_outline"
                            font.family: ReadingDetailStyle.iconFamily()
                            font.pixelSize: Tokens.iconSizeSmall
                            color: Tokens.secondaryText
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "点击播放按钮开始朗读"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            color: Tokens.secondaryText
                        }
                    }
                    Item {
                        visible: root.total > 0
                        width: statusColumn.width
                        height: caption.implicitHeight
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Tokens.spacingSmall
                            Rectangle {
                                objectName: "controlsDot"
                                anchors.verticalCenter: parent.verticalCenter
                                width: ReadingDetailStyle.statusDot()
                                height: width
                                radius: width / 2
                                color: root.controller.isPlaying ? ReadingDetailStyle.playingGreen() : Tokens.secondaryText
                            }
                            Text {
                                id: caption
                                objectName: "controlsCaption"
                                text: root.controller.isPlaying ? "正在朗读" : "准备就绪"
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeSmall
                                color: root.controller.isPlaying ? Tokens.primary : Tokens.text
                            }
                        }
                        Text {
                            objectName: "controlsPosition"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.position + " / " + root.total
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            color: Tokens.secondaryText
                        }
                    }
                    Rectangle {
                        visible: root.total > 0
                        width: statusColumn.width
                        height: 5
                        radius: height / 2
                        color: Tokens.alpha(Tokens.secondaryText, 0.2)
                        Rectangle {
                            objectName: "controlsProgress"
                            width: parent.width * root.progress
                            height: parent.height
                            radius: parent.radius
                            color: root.controller.isPlaying ? Tokens.primary : Tokens.secondaryText
                        }
                    }
                }
            }

            // Previous paragraph, play, stop, spread evenly over the row: equal gaps before,
            // between and after them.
            Item {
                id: compactControls
                readonly property real gap: Math.max(0, (compactControls.width - previousTile.width - compactPlay.width
                                                         - stopTile.width) / 4)
                width: compact.width
                height: Math.max(previousTile.implicitHeight, ReadingDetailStyle.compactPlayButton())
                ReadingControlTile {
                    id: previousTile
                    anchors.verticalCenter: parent.verticalCenter
                    x: compactControls.gap
                    icon: "skip_previous"
                    caption: "上一段"
                    tileSize: ReadingDetailStyle.controlTile()
                    onClicked: root.controller.previousParagraph()
                }
                PlayButton {
                    id: compactPlay
                    anchors.verticalCenter: parent.verticalCenter
                    x: previousTile.x + previousTile.width + compactControls.gap
                    size: ReadingDetailStyle.compactPlayButton()
                }
                ReadingControlTile {
                    id: stopTile
                    anchors.verticalCenter: parent.verticalCenter
                    x: compactPlay.x + compactPlay.width + compactControls.gap
                    icon: "stop"
                    caption: "停止"
                    tileSize: ReadingDetailStyle.controlTile()
                    onClicked: root.controller.stop()
                }
            }

            // Speed block: the header with the rate in a tinted chip, the slider below.
            Rectangle {
                id: speedBlock
                width: compact.width
                height: speedColumn.implicitHeight + 2 * Tokens.spacingMedium
                radius: ReadingDetailStyle.tileRadius()
                color: Tokens.alpha(Tokens.secondaryText, 0.08)
                Column {
                    id: speedColumn
                    x: Tokens.spacingMedium
                    y: Tokens.spacingMedium
                    width: speedBlock.width - 2 * Tokens.spacingMedium
                    spacing: Tokens.spacingSmall
                    Item {
                        width: speedColumn.width
                        height: Math.max(speedHeader.implicitHeight, chip.height)
                        Row {
                            id: speedHeader
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Tokens.spacingSmall
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "speed"
                                font.family: ReadingDetailStyle.iconFamily()
                                font.pixelSize: Tokens.iconSizeSmall
                                color: Tokens.secondaryText
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "语速调节"
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeSmall
                                color: Tokens.text
                            }
                        }
                        Rectangle {
                            id: chip
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: chipLabel.implicitWidth + 2 * Tokens.spacingSmall
                            height: chipLabel.implicitHeight + Tokens.spacingTiny
                            radius: height / 2
                            color: Tokens.alpha(Tokens.primary, 0.12)
                            RateLabel {
                                id: chipLabel
                                anchors.centerIn: parent
                            }
                        }
                    }
                    RateSlider {
                        width: speedColumn.width
                    }
                }
            }
        }
    }
}
