pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.Reading

// The read-aloud panel: state, progress through the paragraphs, previous paragraph, play (or
// stop while playing), stop, and the speech rate. A card under the head on phones, a compact
// block in the tablet's side panel.
Rectangle {
    id: root

    required property article article
    required property ReadingDetailController controller
    property bool isTablet: false
    property bool isCompact: false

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

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
    radius: ReadingDetailStyle.cardRadius()
    color: root.isCompact ? "transparent" : Tokens.alpha(Tokens.card, 0.85)
    border.width: root.isCompact ? 0 : 1
    border.color: Tokens.border

    Column {
        id: column
        x: Tokens.spacingLarge
        y: Tokens.spacingLarge
        width: root.width - 2 * Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        // Status: caption and status line (full), or the status card (compact).
        Row {
            spacing: Tokens.spacingMedium
            width: column.width
            Rectangle {
                width: Tokens.iconSizeMedium
                height: Tokens.iconSizeMedium
                radius: width / 2
                color: root.isCompact ? (root.controller.isPlaying ? ReadingDetailStyle.playingGreen() : Tokens.secondaryText)
                                      : Tokens.alpha(Tokens.primary, 0.15)
                scale: root.isCompact ? 0.35 : 1
                Text {
                    visible: !root.isCompact
                    anchors.centerIn: parent
                    text: "headphones"
                    font.family: ReadingDetailStyle.iconFamily()
                    font.pixelSize: Tokens.iconSizeSmall
                    color: Tokens.primary
                }
            }
            Column {
                width: column.width - Tokens.iconSizeMedium - Tokens.spacingMedium
                Item {
                    width: parent.width
                    height: caption.implicitHeight
                    Text {
                        id: caption
                        objectName: "controlsCaption"
                        text: root.controller.isPlaying ? "正在朗读" : "准备就绪"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: root.controller.isPlaying ? Tokens.primary : Tokens.secondaryText
                    }
                    Text {
                        objectName: "controlsPosition"
                        visible: root.isCompact && root.total > 0
                        anchors.right: parent.right
                        text: root.position + " / " + root.total
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: Tokens.secondaryText
                    }
                }
                Text {
                    visible: !root.isCompact || root.total === 0
                    width: parent.width
                    elide: Text.ElideRight
                    text: root.isCompact ? "点击播放按钮开始朗读"
                                         : (root.controller.readingStatus.length > 0 ? root.controller.readingStatus : "点击播放开始朗读")
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                    color: Tokens.text
                }
            }
        }

        // Progress.
        Column {
            visible: root.total > 0
            width: column.width
            spacing: Tokens.spacingTiny
            Rectangle {
                width: parent.width
                height: root.isCompact ? 5 : 6
                radius: height / 2
                color: Tokens.alpha(Tokens.secondaryText, 0.2)
                Rectangle {
                    objectName: "controlsProgress"
                    width: parent.width * root.progress
                    height: parent.height
                    radius: parent.radius
                    color: root.isCompact && !root.controller.isPlaying ? Tokens.secondaryText : Tokens.primary
                }
            }
            Item {
                visible: !root.isCompact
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

        // Previous paragraph, play, stop.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Tokens.spacingXLarge
            ReadingControlTile {
                anchors.verticalCenter: parent.verticalCenter
                icon: "skip_previous"
                caption: root.isCompact ? "上一段" : ""
                onClicked: root.controller.previousParagraph()
            }
            Rectangle {
                objectName: "controlsPlayButton"
                anchors.verticalCenter: parent.verticalCenter
                width: root.isCompact ? ReadingDetailStyle.compactPlayButton() : ReadingDetailStyle.playButton(root.isTablet)
                height: width
                radius: width / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tokens.primary }
                    GradientStop { position: 1; color: Tokens.secondary }
                }
                Text {
                    anchors.centerIn: parent
                    text: root.playIcon
                    font.family: ReadingDetailStyle.iconFamily()
                    font.pixelSize: parent.width / 2
                    color: "white"
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.play()
                }
            }
            ReadingControlTile {
                anchors.verticalCenter: parent.verticalCenter
                icon: "stop"
                caption: root.isCompact ? "停止" : ""
                onClicked: root.controller.stop()
            }
        }

        // Speech rate.
        Row {
            id: rateRow
            width: column.width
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
                text: root.isCompact ? "语速调节" : "语速"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.text
            }
            KitSlider {
                objectName: "rateSlider"
                anchors.verticalCenter: parent.verticalCenter
                // What the icon, the caption and the rate leave of the row.
                width: rateRow.width - 3 * rateRow.spacing - rateIcon.width - rateCaption.width - rateLabel.width
                from: -0.5
                to: 0.5
                stepSize: 0.05
                snapMode: Slider.SnapAlways
                value: Math.max(-0.5, Math.min(0.5, root.controller.readingRate))
                onMoved: root.controller.setReadingRate(value)
            }
            Text {
                id: rateLabel
                objectName: "rateLabel"
                anchors.verticalCenter: parent.verticalCenter
                // As wide as the widest rate, so the slider keeps its length as the rate changes.
                width: Math.max(Tokens.iconSizeLarge, widestRate.advanceWidth + 1)
                horizontalAlignment: Text.AlignRight
                text: root.controller.rateText()
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.primary
            }
        }
    }

    TextMetrics {
        id: widestRate
        text: "+100%"
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeSmall
    }
}
