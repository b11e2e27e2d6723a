pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.WordLearning
import Zorkamo.WordWidgets
import Zorkamo.WordPronunciation
import Zorkamo.VocabularyLearning

// A traditional session: loading, the empty state, the question, the result and the completion,
// chosen from the controller's state. Every control hands its action to the controller.
AppPage {
    id: root
    objectName: "traditionalLearningPage"
    appBar.objectName: "traditionalAppBar"
    appBar.visible: root.view !== "empty"
    title: root.view === "result" ? "学习结果" : root.view === "completion" ? "学习完成"
        : root.view === "sentence" ? "句子练习" : "传统学习"
    hasLeadingHandler: true
    onBackPressed: root.controller.back()
    // The bar's back box shows the view's own white icon (from its own file: the bar loads it in
    // its own context).
    leading: root.view === "sentence" ? root.reorderIcon : root.view === "completion" ? root.celebrationIcon : root.schoolIcon
    actions: [
        // A text button: a tint while pressed, the hand over it; the keys stay with the exercise.
        KitButton {
            objectName: "sentenceSkipButton"
            visible: root.view === "sentence"
            kind: "text"
            text: "跳过"
            leftPadding: Tokens.spacingMedium
            rightPadding: Tokens.spacingMedium
            focusPolicy: Qt.NoFocus
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            onClicked: root.controller.skipSentenceReconstruction()
        },
        UnifiedAppBarButton {
            objectName: "slashButton"
            visible: root.view === "question"
            icon: "斩"
            tooltip: "斩词"
            onPressed: {
                if (root.controller.hasQuestions && !root.controller.showCompletionPage)
                    root.controller.slash()
            }
        },
        UnifiedAppBarButton {
            objectName: "feedbackButton"
            visible: root.view === "question" || root.view === "result"
            icon: "warning"
            iconFamily: "Material Icons"
            tooltip: "反馈错误"
            onPressed: {
                if (root.view === "result")
                    root.controller.showResultFeedback()
                else
                    root.controller.showQuestionFeedback()
            }
        },
        Rectangle {
            objectName: "modeChip"
            visible: root.view === "result"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            implicitWidth: modeText.implicitWidth + 2 * Tokens.spacingSmall
            implicitHeight: modeText.implicitHeight + Tokens.spacingTiny
            width: implicitWidth
            height: implicitHeight
            radius: Tokens.radiusSmall
            color: root.controller.isReviewMode ? Tokens.alpha(Tokens.primary, 0.1) : Tokens.alpha(Tokens.secondaryText, 0.1)
            border.width: Tokens.borderWidth
            border.color: root.controller.isReviewMode ? Tokens.primary : Tokens.alpha(Tokens.secondaryText, 0.4)
            Text {
                id: modeText
                objectName: "modeChipText"
                anchors.centerIn: parent
                text: root.controller.isReviewMode ? "复习" : "新学"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeCaption
                color: root.controller.isReviewMode ? Tokens.primary : Tokens.secondaryText
            }
        },
        // The progress in a small muted grey chip, lighter in the dark theme, a small gap after
        // the mode chip.
        Item {
            id: progressChip
            objectName: "progressChip"
            visible: root.view === "question" || root.view === "result"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            readonly property color tint: Tokens.dark ? Tokens.alpha(Tokens.secondaryText, 0.8) : Tokens.secondaryText
            implicitWidth: progressFace.width + Tokens.spacingSmall
            implicitHeight: progressFace.height
            width: implicitWidth
            height: implicitHeight
            Rectangle {
                id: progressFace
                x: Tokens.spacingSmall
                width: progressText.implicitWidth + 2 * Tokens.spacingSmall
                height: progressText.implicitHeight + Tokens.spacingTiny
                radius: Tokens.radiusSmall
                color: Tokens.alpha(Tokens.secondaryText, 0.1)
                Text {
                    id: progressText
                    objectName: "progressChipText"
                    anchors.centerIn: parent
                    text: root.controller.progressText
                    textFormat: Text.PlainText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                    font.bold: true
                    color: progressChip.tint
                }
            }
        }
    ]

    required property TraditionalLearningController controller
    required property RouteContext route

    readonly property string view: root.controller.isLoading ? "loading"
        : root.controller.emptyReason >= 0 ? "empty"
        : !root.controller.hasQuestions ? "preparing"
        : root.controller.showCompletionPage ? "completion"
        : root.controller.showSentenceReconstruction ? "sentence"
        : root.controller.isAnswered ? "result" : "question"

    // Made once for every result page of the session and owned by the page: a component held only
    // by a typed property is the script engine's to collect, and a collected one leaves the later
    // result pages without their hearts and tab.
    readonly property Component resultFavorite: Qt.createComponent("TraditionalResultFavoriteButton.qml", Component.PreferSynchronous, root)
    readonly property Component resultPronunciationTab: Qt.createComponent("TraditionalResultPronunciationTab.qml", Component.PreferSynchronous, root)
    readonly property Component schoolIcon: Qt.createComponent("TraditionalBarSchoolIcon.qml", Component.PreferSynchronous, root)
    readonly property Component reorderIcon: Qt.createComponent("TraditionalBarReorderIcon.qml", Component.PreferSynchronous, root)
    readonly property Component celebrationIcon: Qt.createComponent("TraditionalBarCelebrationIcon.qml", Component.PreferSynchronous, root)

    // A new question or result slides in from a little to the right as it fades in.
    readonly property string switchKey: root.view === "question" || root.view === "result" ? root.controller.viewKey : ""
    onSwitchKeyChanged: {
        if (root.switchKey.length > 0)
            switcherEntry.restart()
    }
    ParallelAnimation {
        id: switcherEntry
        NumberAnimation {
            target: switcher
            property: "opacity"
            from: 0
            to: 1
            duration: Tokens.durationMedium
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: switcher
            property: "x"
            from: switcher.width * 0.05
            to: 0
            duration: Tokens.durationMedium
            easing.type: Easing.OutCubic
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            PageLoading {
                objectName: "traditionalLoading"
                anchors.fill: parent
                visible: root.view === "loading" || root.view === "preparing"
                message: root.view === "loading" ? "正在加载学习内容..." : "正在准备题目..."
                size: 2
            }

            Repeater {
                model: root.view === "empty" ? 1 : 0
                delegate: LearningEmptyState {
                    id: empty
                    objectName: "traditionalEmptyState"
                    width: empty.parent ? empty.parent.width : 0
                    height: empty.parent ? empty.parent.height : 0
                    readonly property var info: root.controller.emptyState
                    type: empty.info.type ?? 1
                    isReviewMode: root.controller.isReviewMode
                    title: empty.info.title ?? ""
                    subtitle: empty.info.subtitle ?? ""
                    // The reason's icon, in the primary colour.
                    icon: empty.info.icon ?? ""
                    iconColors: empty.info.icon ? [Tokens.primary, Tokens.secondary] : []
                    primaryButtonText: empty.info.primaryButtonText ?? ""
                    hasAdjustTarget: empty.info.hasAdjustTarget ?? false
                    showAppBar: true
                    appBarTitle: "传统学习"
                    onReturnRequested: root.controller.back()
                    onAdjustTarget: root.controller.openStudySettings()
                }
            }

            Item {
                id: switcher
                objectName: "traditionalSwitcher"
                width: parent.width
                height: parent.height

                Repeater {
                    model: root.view === "question" ? [root.controller.viewKey] : []
                    delegate: TraditionalLearningWidget {
                        id: questionView
                        objectName: "traditionalQuestion"
                        readonly property var question: root.controller.question
                        width: questionView.parent ? questionView.parent.width : 0
                        height: questionView.parent ? questionView.parent.height : 0
                        questionText: questionView.question.questionText ?? ""
                        questionLanguage: questionView.question.questionLanguage ?? "ru"
                        pronunciation: questionView.question.pronunciation ?? ""
                        correctSpelling: questionView.question.correctSpelling ?? ""
                        options: questionView.question.options ?? []
                        questionNumber: root.controller.currentIndex + 1
                        totalQuestions: root.controller.totalQuestions
                        canGoBack: root.controller.canGoBack
                        selectedAnswerIndex: root.controller.selectedIndex
                        onSelectAnswer: function(index) { root.controller.selectAnswer(index) }
                        onPrevious: root.controller.previous()
                        onPlayAudio: root.controller.play()
                        onCheckAnswer: root.controller.checkAnswer()
                    }
                }

                Repeater {
                    model: root.view === "sentence" ? 1 : 0
                    delegate: SentenceReconstructionWidget {
                        id: sentenceView
                        objectName: "traditionalSentence"
                        width: sentenceView.parent ? sentenceView.parent.width : 0
                        height: sentenceView.parent ? sentenceView.parent.height : 0
                        readonly property var exercise: root.controller.sentenceData
                        words: sentenceView.exercise.words ?? []
                        translation: sentenceView.exercise.translation ?? ""
                        onCompleted: (isCorrect, seconds) => root.controller.onSentenceReconstructionCompleted(isCorrect, seconds)
                    }
                }

                Repeater {
                    model: root.view === "result" ? [root.controller.viewKey] : []
                    delegate: LearningResultWidget {
                        id: resultView
                        objectName: "traditionalResult"
                        width: resultView.parent ? resultView.parent.width : 0
                        height: resultView.parent ? resultView.parent.height : 0
                        readonly property var info: root.controller.result
                        word: resultView.info.word ?? ""
                        language: resultView.info.language ?? "ru"
                        correctAnswer: resultView.info.correctAnswer ?? ""
                        pronunciation: resultView.info.pronunciation ?? ""
                        partOfSpeech: resultView.info.partOfSpeech ?? ""
                        explanation: resultView.info.explanation ?? ""
                        exampleSentence: resultView.info.exampleSentence ?? ""
                        exampleTranslation: resultView.info.exampleTranslation ?? ""
                        isCorrect: resultView.info.isCorrect ?? false
                        wordId: resultView.info.wordId ?? ""
                        // Made from their own files: the result view loads them in its own context.
                        favoriteButton: root.resultFavorite
                        pronunciationTab: root.resultPronunciationTab
                        // Each result page built: its pronunciation and its index listener.
                        Component.onCompleted: root.controller.resultPageShown()
                        onNext: root.controller.handleNextFromResult()
                        onPlayAudio: root.controller.play()
                        onPlayExampleAudio: root.controller.playExample()
                        onSlash: root.controller.slash()
                    }
                }
            }

            Repeater {
                // The record is the model: the screen keeps the one it was made for until the
                // Repeater drops it, and never reads a record that has gone.
                model: root.view === "completion" && root.controller.completion ? [root.controller.completion] : []
                delegate: LearningCompletionWidget {
                    id: completionView
                    objectName: "traditionalCompletion"
                    width: completionView.parent ? completionView.parent.width : 0
                    height: completionView.parent ? completionView.parent.height : 0
                    required property LearningCompletion modelData
                    completion: completionView.modelData
                }
            }
        }
    }
}
