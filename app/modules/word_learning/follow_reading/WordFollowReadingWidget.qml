import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.WordLearning

// The follow-reading card under a Russian word or phrase: listen to the reference audio, read it
// aloud while the microphone records, and see the score. Takes no space when it is not shown
// (not Russian, no Cyrillic letter, or the study setting off).
Item {
    id: root
    ModulePalette { id: moduleColors; source: ":/word_learning/palette.json" }

    required property string refText
    required property string language
    // The study setting that switches follow-reading on or off.
    property bool followReadingEnabled: true
    readonly property bool shown: cardState.shown
    readonly property WordFollowReadingState followState: cardState

    // "听原文": the embedding view plays the reference audio.
    signal playAudio()

    readonly property bool dark: Tokens.dark
    readonly property color recordRed: moduleColors.color("materialRecording")

    implicitWidth: 320
    implicitHeight: root.shown ? card.height : 0
    visible: root.shown

    WordFollowReadingState {
        id: cardState
        refText: root.refText
        language: root.language
        followReadingEnabled: root.followReadingEnabled
    }

    Rectangle {
        id: card
        objectName: "followReadingCard"
        // The word views set the widget's own `visible` (a Cyrillic word); the card follows
        // `shown` itself, so it never draws over the view where the widget takes no room.
        visible: root.shown
        width: root.width
        height: content.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusLarge
        color: cardState.hasResult && !cardState.hasError
               ? Tokens.alpha(cardState.bandColor, root.dark ? 0.12 : 0.06) : Tokens.card
        border.width: Tokens.borderWidth
        border.color: cardState.hasResult && !cardState.hasError
                      ? Tokens.alpha(cardState.bandColor, 0.3) : Tokens.border

        ColumnLayout {
            id: content
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: card.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingMedium

            // Header: microphone badge, title, "听原文".
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                Rectangle {
                    implicitWidth: 32
                    implicitHeight: 32
                    radius: Tokens.radiusLarge
                    color: Tokens.alpha(Tokens.primary, 0.12)
                    VocabularyIcon {
                        anchors.centerIn: parent
                        name: "mic"
                        size: 18
                        color: Tokens.primary
                    }
                }
                Text {
                    objectName: "followReadingTitle"
                    Layout.fillWidth: true
                    text: "发音准确测评"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    // At a larger text size a title too wide for its room beside the button gives
                    // back the enlargement before it is cut.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                    font.bold: true
                    color: Tokens.text
                }
                // _buildSmallButton
                Rectangle {
                    objectName: "followReadingListenButton"
                    implicitWidth: listenRow.implicitWidth + 2 * Tokens.spacingMedium
                    implicitHeight: 30
                    radius: height / 2
                    color: Tokens.alpha(Tokens.primary, listenArea.pressed ? 0.2 : 0.1)
                    Row {
                        id: listenRow
                        anchors.centerIn: parent
                        spacing: 4
                        VocabularyIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "volume_up"
                            size: 16
                            color: Tokens.primary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "听原文"
                            textFormat: Text.PlainText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeLabel
                            font.weight: Font.Medium
                            color: Tokens.primary
                        }
                    }
                    MouseArea {
                        id: listenArea
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.playAudio()
                    }
                }
            }

            // Recording section: recording, evaluating, or the start button.
            Item {
                Layout.fillWidth: true
                // Taller when the recording line wraps (a narrow phone at a larger text size).
                implicitHeight: Math.max(48, recordingRow.visible ? recordingRow.implicitHeight : 0)

                RowLayout {
                    id: recordingRow
                    objectName: "followReadingRecording"
                    anchors.fill: parent
                    visible: cardState.isRecording
                    spacing: Tokens.spacingSmall
                    Rectangle {
                        id: dot
                        implicitWidth: 12
                        implicitHeight: 12
                        radius: height / 2
                        color: root.recordRed
                        NumberAnimation on scale {
                            running: cardState.isRecording
                            from: 0.8
                            to: 1.2
                            duration: Tokens.durationLong
                        }
                    }
                    // Takes the room the duration and the stop button leave, on two lines if need be.
                    Text {
                        Layout.fillWidth: true
                        text: "正在录音..."
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: root.recordRed
                    }
                    Text {
                        objectName: "followReadingDuration"
                        text: cardState.durationText
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: Tokens.secondaryText
                    }
                    // _buildActionButton(stop, "停止")
                    Rectangle {
                        objectName: "followReadingStopButton"
                        implicitWidth: stopRow.implicitWidth + 2 * Tokens.spacingLarge
                        implicitHeight: 40
                        radius: Tokens.radiusXLarge
                        color: stopArea.pressed ? Qt.darker(root.recordRed, 1.1) : root.recordRed
                        Row {
                            id: stopRow
                            anchors.centerIn: parent
                            spacing: 4
                            VocabularyIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "stop"
                                size: 18
                                color: "white"
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "停止"
                                textFormat: Text.PlainText
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeSmall
                                font.weight: Font.Medium
                                color: "white"
                            }
                        }
                        MouseArea {
                            id: stopArea
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: cardState.stopRecording()
                        }
                    }
                }

                Row {
                    objectName: "followReadingEvaluating"
                    anchors.centerIn: parent
                    visible: !cardState.isRecording && cardState.isEvaluating
                    spacing: Tokens.spacingSmall
                    // The kit's ring: the style's busy indicator is a dark speck, lost on the dark card.
                    ProgressRing {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "正在评测中..."
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: Tokens.secondaryText
                    }
                }

                // _buildActionButton(mic, "开始跟读" / "重新跟读")
                Rectangle {
                    objectName: "followReadingStartButton"
                    anchors.fill: parent
                    visible: !cardState.isRecording && !cardState.isEvaluating
                    radius: Tokens.radiusMedium
                    color: startArea.pressed ? Qt.darker(Tokens.primary, 1.1) : Tokens.primary
                    Row {
                        anchors.centerIn: parent
                        spacing: 6
                        VocabularyIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "mic"
                            size: 20
                            color: "white"
                        }
                        Text {
                            objectName: "followReadingStartLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: cardState.startLabel
                            textFormat: Text.PlainText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                            font.weight: Font.Medium
                            color: "white"
                        }
                    }
                    MouseArea {
                        id: startArea
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: cardState.startRecording()
                    }
                }
            }

            // Error result.
            Rectangle {
                objectName: "followReadingError"
                Layout.fillWidth: true
                visible: cardState.hasError
                implicitHeight: errorRow.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusMedium
                color: Tokens.alpha(root.recordRed, root.dark ? 0.18 : 0.08)
                border.width: Tokens.borderWidth
                border.color: Tokens.alpha(root.recordRed, 0.3)
                RowLayout {
                    id: errorRow
                    x: Tokens.spacingMedium
                    y: Tokens.spacingMedium
                    width: parent.width - 2 * Tokens.spacingMedium
                    spacing: Tokens.spacingSmall
                    VocabularyIcon {
                        name: "error_outline"
                        size: 18
                        color: root.recordRed
                    }
                    Text {
                        objectName: "followReadingErrorText"
                        Layout.fillWidth: true
                        text: cardState.errorText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeLabel
                        color: root.recordRed
                    }
                }
            }

            // Score result (_buildEvaluationResult, _buildScoreItem).
            Rectangle {
                objectName: "followReadingResult"
                Layout.fillWidth: true
                visible: cardState.hasResult && !cardState.hasError
                implicitHeight: scoreColumn.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusMedium
                color: Tokens.alpha(cardState.bandColor, root.dark ? 0.16 : 0.1)
                ColumnLayout {
                    id: scoreColumn
                    x: Tokens.spacingMedium
                    y: Tokens.spacingMedium
                    width: parent.width - 2 * Tokens.spacingMedium
                    spacing: Tokens.spacingSmall
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: "综合评分"
                            // Beside a wide badge at a larger text size it gives back the
                            // enlargement before it is cut.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Tokens.fontSizeSmall
                            textFormat: Text.PlainText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            font.weight: Font.Medium
                            color: Tokens.text
                        }
                        Rectangle {
                            objectName: "followReadingBadge"
                            implicitWidth: badgeRow.implicitWidth + 2 * Tokens.spacingMedium
                            implicitHeight: 30
                            radius: height / 2
                            color: cardState.bandColor
                            Row {
                                id: badgeRow
                                anchors.centerIn: parent
                                spacing: 6
                                Text {
                                    objectName: "followReadingScore"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: cardState.overallText + " 分"
                                    textFormat: Text.PlainText
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.bold: true
                                    color: "white"
                                }
                                Text {
                                    objectName: "followReadingBand"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: cardState.bandLabel
                                    textFormat: Text.PlainText
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeLabel
                                    color: "white"
                                }
                            }
                        }
                    }
                    RowLayout {
                        objectName: "followReadingPronunciation"
                        Layout.fillWidth: true
                        visible: cardState.hasPronunciation
                        spacing: Tokens.spacingSmall
                        Text {
                            text: "发音准确度"
                            textFormat: Text.PlainText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeLabel
                            color: Tokens.secondaryText
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 8
                            radius: Tokens.radiusTiny
                            color: Tokens.alpha(cardState.bandColor, 0.2)
                            Rectangle {
                                width: parent.width * cardState.pronunciationFraction
                                height: parent.height
                                radius: Tokens.radiusTiny
                                color: cardState.bandColor
                            }
                        }
                        Text {
                            text: cardState.pronunciationText
                            textFormat: Text.PlainText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeLabel
                            font.bold: true
                            color: cardState.bandColor
                        }
                    }
                }
            }
        }
    }
}
