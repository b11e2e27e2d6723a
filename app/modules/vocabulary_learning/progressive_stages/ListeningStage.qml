pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.VocabularyLearning

// The listening stage: the word is heard (the controller speaks it when the question comes; the
// play button speaks it again) and the learner picks its spelling among look-alikes.
ChoiceStageLayout {
    id: root
    objectName: "listeningStage"

    required property ProgressiveLearningController controller

    question: root.controller.listeningQuestion
    selectedIndex: root.controller.selectedListeningIndex
    russianOptions: true
    onChosen: (index) => root.controller.answerListening(index)

    function playAudio(): void { root.controller.speakRussian(root.question.word ?? "") }

    questionCard: Component {
        ProgressiveCard {
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Tokens.spacingLarge
                StageLabel {
                    Layout.alignment: Qt.AlignHCenter
                    text: "听音选词"
                }
                AudioPlayButton {
                    objectName: "listeningPlayButton"
                    // The next question comes on the same card: a tap is for the word it asked.
                    speaksFor: root.controller.wordKey + "|" + (root.question.word ?? "")
                    Layout.alignment: Qt.AlignHCenter
                    size: 64
                    gradientColors: [Tokens.primary, Tokens.alpha(Tokens.primary, 0.8)]
                    onPressed: root.playAudio()
                }
            }
        }
    }
    hint: Component {
        Text {
            Layout.fillWidth: true
            objectName: "listeningHint"
            visible: root.selectedIndex === -1
            horizontalAlignment: Text.AlignHCenter
            text: "🎧 先播放发音，再选择对应的单词"
            textFormat: Text.PlainText
            color: Tokens.secondaryText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
        }
    }
}
