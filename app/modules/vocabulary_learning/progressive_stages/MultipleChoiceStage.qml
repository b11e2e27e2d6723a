pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.VocabularyLearning

// The multiple-choice stage: the Russian word is shown and the learner picks its translation.
ChoiceStageLayout {
    id: root
    objectName: "multipleChoiceStage"

    required property ProgressiveLearningController controller

    readonly property string word: root.question.word ?? ""

    question: root.controller.multipleChoiceQuestion
    selectedIndex: root.controller.selectedMultipleChoiceIndex
    onChosen: (index) => root.controller.answerMultipleChoice(index)

    questionCard: Component {
        ProgressiveCard {
            objectName: "choiceCard"
            Layout.fillWidth: true
            ColumnLayout {
                id: cardColumn
                width: parent.width
                spacing: Tokens.spacingLarge
                StageLabel {
                    Layout.alignment: Qt.AlignHCenter
                    text: "选择翻译"
                }
                // A word wider than the card breaks into centred lines inside it.
                ClickableWord {
                    objectName: "questionWord"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: cardColumn.width
                    word: root.word
                    highlight: true
                    underline: true
                    color: Tokens.primary
                    font: WordWidgetRules.russianFont(Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeDisplay + 4, weight: Font.ExtraBold }))
                    onTapped: (word) => WordQueryOpener.open(word)
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: Tokens.spacingMedium
                    Text {
                        objectName: "choiceCursiveWord"
                        Layout.maximumWidth: cardColumn.width - choicePlay.size - Tokens.spacingMedium
                        text: root.word
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        color: Tokens.secondaryText
                        font.family: ProgressiveStageRules.cursiveFamily
                        font.pixelSize: Tokens.fontSizeTitle
                    }
                    AudioPlayButton {
                        id: choicePlay
                        objectName: "choicePlayButton"
                        size: 36
                        // The card stays for the next question: a tap is for the word it showed.
                        speaksFor: root.controller.wordKey + "|" + root.word
                        onPressed: root.controller.speakRussian(root.word)
                    }
                }
            }
        }
    }
    hint: Component {
        Rectangle {
            Layout.fillWidth: true
            objectName: "choiceHint"
            implicitHeight: hintRow.implicitHeight + 2 * Tokens.spacingMedium
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.primary, 0.06)
            RowLayout {
                id: hintRow
                anchors.centerIn: parent
                spacing: Tokens.spacingSmall
                AppIcon {
                    name: root.selectedIndex === -1 ? "touch_app" : "info"
                    color: Tokens.primary
                    size: Tokens.fontSizeBody
                }
                Text {
                    objectName: "choiceHintText"
                    text: root.selectedIndex === -1 ? "请选择正确的中文翻译" : "正在自动进入下一题..."
                    textFormat: Text.PlainText
                    color: Tokens.primary
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                }
            }
        }
    }
}
