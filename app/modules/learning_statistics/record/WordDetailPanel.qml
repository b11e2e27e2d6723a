pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// The tablet's detail pane of the current word: the header with the speaker, the basic facts,
// the example and the learning facts. In mode "chinese" the translation and the example's
// translation are covered until tapped.
Flickable {
    id: root

    required property LearningRecordController controller
    readonly property var word: root.controller.currentWord

    contentHeight: column.implicitHeight + 2 * Tokens.spacingXXLarge
    clip: true
    boundsBehavior: Flickable.DragAndOvershootBounds

    // The pane is kept from word to word: another word shows its facts from the top, while a
    // reload that keeps the same word leaves the pane where it was read to.
    property string shownWordId: ""
    onWordChanged: {
        const id = root.word.wordId || "";
        if (id === root.shownWordId)
            return;
        root.shownWordId = id;
        root.cancelFlick();
        root.contentY = root.originY;
    }

    component InfoCard: Rectangle {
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

    component FactRow: RowLayout {
        required property string label
        required property string value
        property string icon: ""
        property color tone: Tokens.text
        // The value right after its label ("发音: …"), not at the row's end.
        property bool inline: false
        Layout.fillWidth: true
        visible: value.length > 0
        AppIcon {
            visible: parent.icon.length > 0
            name: parent.icon
            size: 18
            color: Tokens.primary
        }
        Text {
            text: parent.label
            font.pixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
        Item { visible: !parent.inline; Layout.fillWidth: true }
        // A value too long for its row (a long word's transcription, a book's title) breaks into
        // lines instead of being cut.
        Text {
            Layout.maximumWidth: parent.inline ? -1 : root.width * 0.5
            Layout.fillWidth: parent.inline
            horizontalAlignment: parent.inline ? Text.AlignLeft : Text.AlignRight
            text: parent.value
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Tokens.fontSizeBody
            font.bold: true
            font.family: Tokens.fontFamily
            color: parent.tone
        }
    }

    ColumnLayout {
        id: column
        x: Tokens.spacingXXLarge
        y: Tokens.spacingXXLarge
        width: root.width - 2 * Tokens.spacingXXLarge
        spacing: Tokens.spacingXXLarge

        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                // A long word or phrase shrinks to the pane (down to 18 px) instead of being cut.
                Text {
                    objectName: "panelWord"
                    Layout.fillWidth: true
                    text: root.word.word || ""
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 18
                    elide: Text.ElideRight
                    font.pixelSize: Tokens.fontSizeDisplay * 4 / 3
                    font.bold: true
                    font.family: Tokens.russianFontFamily
                    color: Tokens.text
                }
                // Keyed by the word: each word starts covered.
                LayoutRepeater {
                    model: root.controller.hideTranslation ? [root.word.wordId] : []
                    delegate: ClickableTranslation {
                        objectName: "panelHiddenTranslation"
                        Layout.fillWidth: true
                        text: root.word.translation || ""
                    }
                }
                Text {
                    objectName: "panelTranslation"
                    Layout.fillWidth: true
                    visible: !root.controller.hideTranslation
                    text: root.word.translation || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Tokens.fontSizeHeadline
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
            }
            KitToolButton {
                objectName: "panelSpeaker"
                iconName: "volume_up"
                iconSize: 32
                tone: Tokens.primary
                onClicked: root.controller.speakCurrentWord()
            }
        }

        InfoCard {
            FactRow { inline: true; icon: "mic"; label: "发音: "; value: root.word.pronunciation || "" }
            FactRow { inline: true; icon: "category"; label: "词性: "; value: root.word.partOfSpeech || "" }
            FactRow { inline: true; icon: "signal_cellular_alt"; label: "难度: "; value: root.word.difficultyText || "" }
        }

        InfoCard {
            objectName: "panelExamples"
            visible: (root.word.examples || "").length > 0
            Row {
                spacing: Tokens.spacingSmall
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "format_quote"
                    size: 20
                    color: Tokens.primary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "例句"
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
            }
            Text {
                Layout.fillWidth: true
                text: root.word.examples || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.italic: true
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.russianFontFamily
                color: Tokens.text
            }
            LayoutRepeater {
                model: root.controller.hideTranslation && (root.word.exampleTranslation || "").length > 0 ? [root.word.wordId] : []
                delegate: ClickableTranslation {
                    Layout.fillWidth: true
                    text: root.word.exampleTranslation
                    fontSize: Tokens.fontSizeSmall
                }
            }
            Text {
                Layout.fillWidth: true
                visible: !root.controller.hideTranslation && (root.word.exampleTranslation || "").length > 0
                text: root.word.exampleTranslation || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        }

        InfoCard {
            Text {
                text: "学习信息"
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            FactRow { label: "词书"; value: root.word.wordbookTitle || " " }
            FactRow { label: "学习模式"; value: root.word.learningModeText || " " }
            FactRow { label: "记忆阶段"; value: "第 " + (root.word.memoryStage || 0) + " 阶段" }
            FactRow {
                label: "掌握状态"
                value: root.word.masteryText || ""
                tone: root.word.isMastered ? StatisticsStyle.green() : StatisticsStyle.orange()
            }
            FactRow { label: "首次学习"; value: root.word.firstLearnedText || "" }
            FactRow { label: "最后学习"; value: root.word.lastLearnedText || "" }
            FactRow { objectName: "nextReviewRow"; label: "下次复习"; value: root.word.nextReviewText || ""; tone: Tokens.primary }
        }
    }
}
