pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Favorites
import Zorkamo.LearningStatistics

// "单词详情": one learned word a page, swiped through the words the record has loaded (the next
// page is asked for near the end); the position, the hide button for the translation and the
// more sheet (speak, copy, report) in the bar.
AppBackground {
    id: root
    objectName: "wordDetailPage"

    required property WordDetailController controller
    required property RouteContext route

    component SectionCard: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        implicitHeight: inner.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusLarge
        color: Tokens.card
        border.width: Tokens.borderWidth
        border.color: Tokens.border
        ColumnLayout {
            id: inner
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: parent.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingSmall
        }
    }

    component SectionTitle: Text {
        font.pixelSize: Tokens.fontSizeMedium
        font.bold: true
        font.family: Tokens.fontFamily
        color: Tokens.text
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        UnifiedAppBar {
            objectName: "appBar"
            Layout.fillWidth: true
            title: "单词详情"
            actions: [
                Rectangle {
                    objectName: "progressPill"
                    implicitWidth: progressRow.implicitWidth + 2 * Tokens.spacingMedium
                    implicitHeight: progressRow.implicitHeight + Tokens.spacingSmall
                    radius: Tokens.radiusPill
                    color: Tokens.alpha(Tokens.primary, 0.1)
                    Row {
                        id: progressRow
                        anchors.centerIn: parent
                        spacing: Tokens.spacingTiny
                        Text {
                            text: "↔"
                            font.pixelSize: Tokens.fontSizeSmall
                            color: Tokens.primary
                        }
                        Text {
                            objectName: "progressCurrent"
                            text: String(root.controller.currentIndex + 1)
                            font.pixelSize: Tokens.fontSizeBody
                            font.bold: true
                            color: Tokens.primary
                        }
                        Text {
                            objectName: "progressTotal"
                            text: "/" + root.controller.totalCount
                            font.pixelSize: Tokens.fontSizeCaption
                            color: Tokens.secondaryText
                        }
                    }
                },
                UnifiedAppBarButton {
                    objectName: "hideButton"
                    icon: root.controller.hideTranslation ? "⊘" : "👁"
                    tooltip: root.controller.hideTranslation ? "显示中文释义" : "隐藏中文释义"
                    onPressed: root.controller.tapHideButton()
                },
                UnifiedAppBarButton {
                    objectName: "moreButton"
                    icon: "⋮"
                    tooltip: "更多"
                    onPressed: {
                        if (root.controller.hasCurrentWord)
                            moreSheet.open()
                    }
                }
            ]
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                objectName: "detailEmpty"
                anchors.centerIn: parent
                spacing: Tokens.spacingMedium
                visible: !root.controller.hasCurrentWord
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "📥"
                    font.pixelSize: Tokens.fontSizeDisplay * 2
                    color: Tokens.secondaryText
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "暂无单词数据"
                    font.pixelSize: Tokens.fontSizeMedium
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
                Button {
                    objectName: "emptyBackButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    text: Tokens.glyph("backArrow") + " 返回"
                    font.family: Tokens.fontFamily
                    onClicked: root.controller.goBack()
                }
            }

            ListView {
                id: pager
                objectName: "wordPager"
                anchors.fill: parent
                visible: root.controller.hasCurrentWord
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                highlightMoveDuration: Tokens.durationMedium
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                model: root.controller.words
                currentIndex: root.controller.currentIndex
                onCurrentIndexChanged: root.controller.setCurrentIndex(pager.currentIndex)

                delegate: Flickable {
                    id: wordPage
                    required property var word
                    required property int index
                    readonly property bool shown: wordPage.index === root.controller.currentIndex

                    objectName: "wordPage_" + wordPage.index
                    width: pager.width
                    height: pager.height
                    contentHeight: sections.implicitHeight + Tokens.spacingSmall + 100
                    boundsBehavior: Flickable.DragAndOvershootBounds
                    flickableDirection: Flickable.VerticalFlick
                    clip: true

                    ColumnLayout {
                        id: sections
                        x: Tokens.spacingLarge
                        y: Tokens.spacingSmall
                        width: wordPage.width - 2 * Tokens.spacingLarge
                        spacing: Tokens.spacingLarge

                        // The hero card: the word (tap to look it up), its pronunciation, the
                        // mastery bar and the play button.
                        SectionCard {
                            objectName: "heroCard"
                            Text {
                                objectName: "heroWord"
                                Layout.fillWidth: true
                                text: wordPage.word.word
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignHCenter
                                font.pixelSize: Tokens.fontSizeDisplay * 4 / 3
                                font.bold: true
                                font.family: Tokens.russianFontFamily
                                color: Tokens.text
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: WordQueryOpener.open(wordPage.word.word)
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                visible: wordPage.word.pronunciation.length > 0
                                horizontalAlignment: Text.AlignHCenter
                                text: wordPage.word.pronunciation
                                textFormat: Text.PlainText
                                font.pixelSize: Tokens.fontSizeBody
                                font.family: Tokens.russianFontFamily
                                color: Tokens.transcription
                            }
                            Rectangle {
                                objectName: "masteryTrack"
                                Layout.fillWidth: true
                                implicitHeight: 6
                                radius: Tokens.radiusTiny
                                color: Tokens.alpha(Tokens.primary, 0.12)
                                Rectangle {
                                    width: parent.width * wordPage.word.masteryProgress
                                    height: parent.height
                                    radius: Tokens.radiusTiny
                                    color: wordPage.word.isMastered ? Tokens.right : Tokens.primary
                                }
                            }
                            Button {
                                objectName: "playButton"
                                Layout.alignment: Qt.AlignHCenter
                                text: (wordPage.shown && root.controller.isPlaying ? Tokens.glyph("stop") : Tokens.glyph("speaker")) + " 播放发音"
                                font.family: Tokens.fontFamily
                                onClicked: root.controller.speakWord()
                            }
                        }

                        // The translation: covered while the hide flag is on (each word starts
                        // covered), else the part of speech, the translation and the tags.
                        LayoutRepeater {
                            model: root.controller.hideTranslation ? [wordPage.word.wordId] : []
                            delegate: HiddenTranslation {
                                objectName: "hiddenTranslation"
                                Layout.fillWidth: true
                                text: wordPage.word.translation
                                label: wordPage.word.partOfSpeech
                            }
                        }
                        SectionCard {
                            objectName: "translationCard"
                            visible: !root.controller.hideTranslation
                            SectionTitle { text: "释义" }
                            Text {
                                visible: wordPage.word.partOfSpeech.length > 0
                                text: wordPage.word.partOfSpeech
                                textFormat: Text.PlainText
                                font.pixelSize: Tokens.fontSizeCaption
                                font.bold: true
                                font.family: Tokens.fontFamily
                                color: Tokens.primary
                            }
                            Text {
                                objectName: "translationText"
                                Layout.fillWidth: true
                                text: wordPage.word.translation
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Tokens.fontSizeHeadline
                                font.weight: Font.DemiBold
                                font.family: Tokens.fontFamily
                                color: Tokens.text
                            }
                            Text {
                                Layout.fillWidth: true
                                visible: wordPage.word.tags.length > 0
                                text: wordPage.word.tags.join(" · ")
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: Tokens.fontSizeCaption
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                        }

                        // The example with its play button; its translation behind a toggle
                        // while the hide flag is on.
                        SectionCard {
                            objectName: "exampleCard"
                            visible: wordPage.word.examples.length > 0
                            RowLayout {
                                Layout.fillWidth: true
                                SectionTitle { text: "❝ 例句"; Layout.fillWidth: true }
                                ToolButton {
                                    text: Tokens.glyph("speaker")
                                    onClicked: root.controller.speakExample()
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: wordPage.word.examples
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.italic: true
                                font.pixelSize: Tokens.fontSizeBody
                                font.family: Tokens.russianFontFamily
                                color: Tokens.text
                            }
                            Button {
                                objectName: "exampleToggle"
                                visible: root.controller.hideTranslation && wordPage.word.exampleTranslation.length > 0
                                flat: true
                                text: wordPage.shown && root.controller.showExampleTranslation ? "隐藏翻译" : "显示翻译"
                                font.family: Tokens.fontFamily
                                onClicked: root.controller.toggleExampleTranslation()
                            }
                            Text {
                                objectName: "exampleTranslation"
                                Layout.fillWidth: true
                                visible: wordPage.word.exampleTranslation.length > 0
                                         && (!root.controller.hideTranslation || (wordPage.shown && root.controller.showExampleTranslation))
                                text: wordPage.word.exampleTranslation
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                        }

                        // Grammar, for a Russian word: opens the word's forms in the look-up.
                        SectionCard {
                            objectName: "grammarCard"
                            visible: wordPage.word.isRussianWord
                            RowLayout {
                                Layout.fillWidth: true
                                SectionTitle { text: "语法与变格"; Layout.fillWidth: true }
                                ToolButton {
                                    text: root.controller.isGrammarExpanded ? "▴" : Tokens.glyph("arrowDown")
                                    onClicked: root.controller.toggleGrammarExpanded()
                                }
                            }
                            Button {
                                visible: root.controller.isGrammarExpanded
                                flat: true
                                text: Tokens.glyph("search") + " 在词典中查看词形变化"
                                font.family: Tokens.fontFamily
                                onClicked: WordQueryOpener.open(wordPage.word.word)
                            }
                        }

                        // The user's notes on the word.
                        WordNoteWidget {
                            Layout.fillWidth: true
                            wordId: wordPage.word.wordId
                            word: wordPage.word.word
                            spacing: Tokens.spacingLarge
                        }

                        SectionCard {
                            objectName: "statsCard"
                            RowLayout {
                                Layout.fillWidth: true
                                SectionTitle { text: "学习统计"; Layout.fillWidth: true }
                                ToolButton {
                                    text: root.controller.isStatsExpanded ? "▴" : Tokens.glyph("arrowDown")
                                    onClicked: root.controller.toggleStatsExpanded()
                                }
                            }
                            LayoutRepeater {
                                model: root.controller.isStatsExpanded ? [
                                    { label: "所在词书", value: wordPage.word.wordbookTitle },
                                    { label: "学习模式", value: wordPage.word.learningModeText },
                                    { label: "首次学习", value: wordPage.word.firstLearnedShort },
                                    { label: "最近复习", value: wordPage.word.lastLearnedShort }
                                ] : []
                                delegate: RowLayout {
                                    id: statRow
                                    required property var modelData
                                    Layout.fillWidth: true
                                    Text {
                                        text: statRow.modelData.label
                                        font.pixelSize: Tokens.fontSizeBody
                                        font.family: Tokens.fontFamily
                                        color: Tokens.secondaryText
                                    }
                                    Item { Layout.fillWidth: true }
                                    Text {
                                        text: statRow.modelData.value
                                        textFormat: Text.PlainText
                                        font.pixelSize: Tokens.fontSizeBody
                                        font.bold: true
                                        font.family: Tokens.fontFamily
                                        color: Tokens.text
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The more sheet: speak, copy or report the current word.
    Popup {
        id: moreSheet
        objectName: "moreSheet"
        parent: Overlay.overlay
        x: 0
        y: parent ? parent.height - moreSheet.height : 0
        width: parent ? parent.width : 400
        modal: true
        padding: Tokens.spacingXLarge
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        background: Rectangle {
            color: Tokens.card
            radius: Tokens.radiusXLarge
        }
        ColumnLayout {
            width: moreSheet.availableWidth
            spacing: Tokens.spacingSmall
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 40
                height: 4
                radius: Tokens.radiusTiny / 2
                color: Tokens.border
            }
            LayoutRepeater {
                model: [
                    { name: "speak", icon: Tokens.glyph("speaker"), title: "播放发音" },
                    { name: "copy", icon: "⧉", title: "复制单词" },
                    { name: "report", icon: "⚠", title: "反馈错误" }
                ]
                delegate: ItemDelegate {
                    id: option
                    required property var modelData
                    objectName: "moreOption_" + option.modelData.name
                    Layout.fillWidth: true
                    text: option.modelData.icon + "  " + option.modelData.title
                    font.family: Tokens.fontFamily
                    onClicked: {
                        moreSheet.close()
                        if (option.modelData.name === "speak")
                            root.controller.speakWord()
                        else if (option.modelData.name === "copy")
                            root.controller.copyWord()
                        else
                            root.controller.reportWord()
                    }
                }
            }
        }
    }
}
