pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.VocabularyLearning

// A progressive session: the header with the stage's name, the slash and feedback buttons and the
// group progress; below it loading, the empty state, the completion or the current stage's view,
// chosen from the controller's state. Leaving an unfinished session asks first (the app bar's own
// back button leaves at once).
AppPage {
    id: root
    objectName: "progressiveLearningPage"
    appBar.objectName: "progressiveAppBar"
    // At a large text size on a phone the slash, feedback and group chip would leave the stage's
    // name no room: they move to a line of their own under the bar.
    appBar.wrapActions: true
    title: root.controller.stageTitle
    actions: [
        UnifiedAppBarButton {
            objectName: "slashButton"
            icon: "斩"
            tooltip: "斩词"
            onPressed: {
                if (root.controller.canSlash)
                    root.controller.slash()
            }
        },
        UnifiedAppBarButton {
            objectName: "feedbackButton"
            icon: "warning"
            iconFamily: "Material Icons"
            tooltip: "反馈错误"
            onPressed: root.controller.showFeedback()
        },
        Rectangle {
            objectName: "groupChip"
            visible: root.controller.groupProgressText.length > 0
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            implicitWidth: chipText.implicitWidth + 2 * Tokens.spacingSmall
            implicitHeight: chipText.implicitHeight + Tokens.spacingTiny
            width: implicitWidth
            height: implicitHeight
            radius: Tokens.radiusSmall
            color: Tokens.alpha(Tokens.primary, 0.1)
            Text {
                id: chipText
                objectName: "groupChipText"
                anchors.centerIn: parent
                text: root.controller.groupProgressText
                textFormat: Text.PlainText
                color: Tokens.primary
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeCaption
                font.bold: true
            }
        }
    ]

    required property ProgressiveLearningController controller
    required property RouteContext route

    // LearningStage's numbers.
    readonly property int stage: root.controller.currentStage
    readonly property string view: root.controller.isLoading ? "loading"
        : root.controller.emptyReason >= 0 ? "empty"
        : root.controller.isCompleted ? "completion"
        : !root.controller.hasGroups ? "none" : "stage"

    // A platform back request: a finished session leaves at once; any other (still loading, empty
    // or under way) asks first.
    function handleBackRequest(): void {
        if (root.controller.isCompleted)
            Router.back()
        else
            exitDialog.open()
    }

    focus: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
            event.accepted = true
            root.handleBackRequest()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            PageLoading {
                objectName: "progressiveLoading"
                anchors.fill: parent
                visible: root.view === "loading"
                message: "正在加载学习内容..."
                size: 2
            }

            Repeater {
                model: root.view === "empty" ? 1 : 0
                delegate: LearningEmptyState {
                    id: empty
                    objectName: "progressiveEmptyState"
                    width: body.width
                    height: body.height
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
                    onReturnRequested: {
                        if (Router.canGoBack)
                            Router.back()
                    }
                    onAdjustTarget: root.controller.openStudySettings()
                }
            }

            Text {
                objectName: "noGroupsText"
                visible: root.view === "none"
                anchors.centerIn: parent
                text: "今日学习目标已完成"
                textFormat: Text.PlainText
                color: Tokens.secondaryText
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
            }

            Repeater {
                // The record is the model: the screen keeps the one it was made for until the
                // Repeater drops it, and never reads a record that has gone.
                model: root.view === "completion" && root.controller.completion ? [root.controller.completion] : []
                delegate: LearningCompletionWidget {
                    id: progressiveCompletionView
                    objectName: "progressiveCompletion"
                    width: body.width
                    height: body.height
                    required property LearningCompletion modelData
                    completion: progressiveCompletionView.modelData
                }
            }

            Item {
                id: stageArea
                objectName: "stageArea"
                anchors.fill: parent
                visible: root.view === "stage"

                // The end of a horizontal drag moves between words, except on the stages that
                // answer by tapping.
                DragHandler {
                    id: swipe
                    target: null
                    xAxis.enabled: true
                    yAxis.enabled: false
                    enabled: root.controller.swipeEnabled
                    onActiveChanged: {
                        if (swipe.active)
                            return
                        const velocity = swipe.centroid.velocity.x
                        if (velocity > 0)
                            root.controller.next()
                        else if (velocity < 0)
                            root.controller.previous()
                    }
                }

                Repeater {
                    model: root.view === "stage" && root.stage === 0 ? 1 : 0
                    delegate: WordDetailStage {
                        width: stageArea.width
                        height: stageArea.height
                        controller: root.controller
                    }
                }
                Repeater {
                    model: root.view === "stage" && root.stage === 1 ? 1 : 0
                    delegate: ListeningStage {
                        width: stageArea.width
                        height: stageArea.height
                        controller: root.controller
                    }
                }
                Repeater {
                    model: root.view === "stage" && root.stage === 2 ? 1 : 0
                    delegate: MultipleChoiceStage {
                        width: stageArea.width
                        height: stageArea.height
                        controller: root.controller
                    }
                }
                Repeater {
                    model: root.view === "stage" && root.stage === 4 ? 1 : 0
                    delegate: SpellingStage {
                        width: stageArea.width
                        height: stageArea.height
                        controller: root.controller
                    }
                }
                Repeater {
                    model: root.view === "stage" && root.stage === 6 ? 1 : 0
                    delegate: SentenceReconstructionStage {
                        width: stageArea.width
                        height: stageArea.height
                        controller: root.controller
                    }
                }
                Repeater {
                    model: root.view === "stage" && root.stage === 7 ? 1 : 0
                    delegate: MatchingStage {
                        width: stageArea.width
                        height: stageArea.height
                        controller: root.controller
                    }
                }
                // Both review stages: a fresh card for every word, growing in as it fades in while
                // the card it replaces, held on its word and no longer taking taps, fades out and
                // shrinks above it. (The outgoing card itself rather than a live picture of it: a
                // picture redrawn every frame blanks the layered icons inside the card, the
                // favourite heart among them.)
                Item {
                    id: reviewHolder
                    anchors.fill: parent
                    // The word itself counts as well as its place: a slash puts the next word where the
                    // slashed one stood, and it comes on a card of its own, from the top.
                    readonly property string cardKey: root.view === "stage" && (root.stage === 3 || root.stage === 5)
                        ? root.controller.currentWordIndex + "_" + root.stage + "|" + reviewHolder.wordOf(root.controller.currentWord) : ""
                    property string shownKey: ""
                    onCardKeyChanged: reviewHolder.showCard()
                    Component.onCompleted: reviewHolder.showCard()

                    function showCard(): void {
                        if (reviewHolder.cardKey.length === 0 || reviewHolder.shownKey.length === 0)
                            reviewCards.clear()
                        for (let i = 0; i < reviewCards.count; ++i)
                            reviewCards.setProperty(i, "leaving", true)
                        if (reviewHolder.cardKey.length > 0)
                            reviewCards.append({ cardKey: reviewHolder.cardKey, leaving: false })
                        reviewHolder.shownKey = reviewHolder.cardKey
                    }
                    function wordOf(word: var): string {
                        return word ? (word.id ?? "") + "|" + (word.word ?? "") : ""
                    }
                    function dropCard(card: Item): void {
                        for (let i = 0; i < reviewCards.count; ++i) {
                            if (reviewCards.get(i).leaving && reviewCards.get(i).cardKey === card.cardKey) {
                                reviewCards.remove(i)
                                return
                            }
                        }
                    }

                    ListModel {
                        id: reviewCards
                    }
                    Repeater {
                        model: reviewCards
                        delegate: ReviewWrongStage {
                            id: review
                            required property string cardKey
                            required property bool leaving
                            // The card holds the word it was made for: the session's word while it
                            // is that one, and no other once the session has moved on.
                            word: ({})
                            readonly property string ownWord: review.cardKey.slice(review.cardKey.indexOf("|") + 1)
                            function take(): void {
                                const current = root.controller.currentWord
                                if (!review.leaving && reviewHolder.wordOf(current) === review.ownWord)
                                    review.word = current
                            }
                            Component.onCompleted: review.take()
                            Connections {
                                target: root.controller
                                function onCurrentWordChanged() { review.take() }
                            }
                            width: stageArea.width
                            height: stageArea.height
                            controller: root.controller
                            transformOrigin: Item.Center
                            z: review.leaving ? 1 : 0
                            // The next word's card takes taps once it has come in: a quick second
                            // tap on "继续学习" does not skip the word it brought.
                            enabled: !review.leaving && !reviewIn.running
                            onLeavingChanged: {
                                if (!review.leaving)
                                    return
                                reviewIn.stop()
                                reviewOut.start()
                            }
                            ParallelAnimation {
                                id: reviewIn
                                objectName: "reviewIn"
                                running: true
                                NumberAnimation { target: review; property: "opacity"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
                                NumberAnimation { target: review; property: "scale"; from: 0.95; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
                            }
                            ParallelAnimation {
                                id: reviewOut
                                objectName: "reviewOut"
                                NumberAnimation { target: review; property: "opacity"; to: 0; duration: Tokens.durationMedium; easing.type: Easing.InCubic }
                                NumberAnimation { target: review; property: "scale"; to: 0.95; duration: Tokens.durationMedium; easing.type: Easing.InCubic }
                                // Safe inside the handler: the list deletes the card only after it.
                                onFinished: reviewHolder.dropCard(review)
                            }
                        }
                    }
                }
            }
        }
    }

    Dialog {
        id: exitDialog
        objectName: "exitDialog"
        // Centred on the whole page, the app bar included.
        parent: root
        anchors.centerIn: parent
        width: Math.min(root.width - 2 * Tokens.spacingXLarge, 400)
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        padding: Tokens.spacingXLarge
        background: Rectangle {
            radius: Tokens.radiusXLarge
            color: Tokens.card
        }
        // No taller than the window (less its margins): on a short one the body scrolls inside it,
        // from its top at every opening.
        margins: Tokens.spacingMedium
        onAboutToShow: exitDialog.contentItem.contentY = 0
        contentItem: Flickable {
            objectName: "exitDialogBody"
            implicitHeight: contentHeight
            contentWidth: width
            contentHeight: contentItem.childrenRect.height
            interactive: contentHeight > height + 0.5
            boundsBehavior: Flickable.StopAtBounds
            clip: interactive

            ColumnLayout {
                width: parent.width
                spacing: Tokens.spacingLarge
                RowLayout {
                    spacing: Tokens.spacingMedium
                    AppIcon {
                        name: "warning"
                        color: Tokens.materialFairDeep
                        size: Tokens.fontSizeDisplay
                    }
                    Text {
                        objectName: "exitDialogTitle"
                        Layout.fillWidth: true
                        text: "确认退出学习？"
                        textFormat: Text.PlainText
                        color: Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeTitle
                        font.bold: true
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: "您的学习进度将会自动保存，但有几率无法保存"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Tokens.secondaryText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                }
                Rectangle {
                    Layout.fillWidth: true
                    // No ids inside the dialog's content: they would make its creation immediate.
                    implicitHeight: childrenRect.height + 2 * Tokens.spacingMedium
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(Tokens.primary, 0.08)
                    RowLayout {
                        x: Tokens.spacingMedium
                        y: Tokens.spacingMedium
                        width: parent.width - 2 * Tokens.spacingMedium
                        spacing: Tokens.spacingSmall
                        AppIcon {
                            name: "info_outline"
                            color: Tokens.primary
                            size: Tokens.fontSizeBody
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "已学习内容会计入今日学习记录"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Tokens.primary
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingMedium
                    DialogActionButton {
                        objectName: "stayButton"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Tokens.buttonHeight
                        label: "继续学习"
                        dark: Tokens.dark
                        primary: false
                        onTapped: exitDialog.close()
                    }
                    DialogActionButton {
                        objectName: "leaveButton"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Tokens.buttonHeight
                        label: "确认退出"
                        dark: Tokens.dark
                        primary: true
                        onTapped: {
                            exitDialog.close()
                            Router.back()
                        }
                    }
                }
            }
        }
    }
}
