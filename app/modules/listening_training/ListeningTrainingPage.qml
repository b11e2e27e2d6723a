pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.ListeningTraining

// The dictation session: the question card, the answer input of the chosen mode and the buttons,
// in one column on a phone or two columns (4 : 5) on a large screen; the ended state once the
// session is gone. After an answer the buttons scroll into view; after a wrong one the
// wrong-answer sheet opens. Leaving the page stops the speech.
AppPage {
    id: root
    objectName: "listeningTrainingPage"

    required property ListeningTrainingController controller
    required property RouteContext route

    readonly property bool largeScreen: Screens.isLargeScreen

    title: "听力训练"
    appBar.bottomItem: progressBar

    actions: [
        UnifiedAppBarButton {
            objectName: "settingsButton"
            icon: "settings"
            iconFamily: "Material Icons"
            tooltip: "学习设置"
            onPressed: root.controller.openStudySettings()
        },
        UnifiedAppBarButton {
            objectName: "inputModeButton"
            icon: root.controller.isSelectionMode ? "keyboard" : "apps"
            iconFamily: "Material Icons"
            tooltip: root.controller.isSelectionMode ? "切换到键盘输入" : "切换到选择模式"
            onPressed: root.controller.toggleInputMode()
        }
    ]

    CompactProgressBar {
        id: progressBar
        controller: root.controller
    }

    ListeningSessionPageState {
        id: pageState
        controller: root.controller
        onScrollToActionsRequested: {
            const scroller = root.largeScreen ? rightScroll : phoneScroll
            const target = root.largeScreen ? tabletActions : phoneActions
            const y = target.mapToItem(scroller.contentItem, 0, 0).y - scroller.height * 0.1
            scrollAnimation.target = scroller
            scrollAnimation.to = Math.max(0, Math.min(y, scroller.contentHeight - scroller.height))
            scrollAnimation.restart()
        }
        onWrongAnswerSheetRequested: (userAnswer, correctText, translation) => sheet.show(userAnswer, correctText, translation)
    }

    // The columns are kept from question to question, scrolled down to the buttons after each
    // answer or by the learner to reach them: the next question starts at the top of each, its
    // card, slots and tiles in sight.
    readonly property string questionKey: root.controller.currentQuestionIndex + "_" + root.controller.questionId
    onQuestionKeyChanged: {
        scrollAnimation.stop()
        for (const column of [phoneScroll, leftScroll, rightScroll]) {
            column.cancelFlick()
            column.contentY = column.originY
        }
    }

    NumberAnimation {
        id: scrollAnimation
        objectName: "actionsGlide"
        property: "contentY"
        duration: Tokens.durationMedium
        easing.type: Easing.InOutQuad
    }

    ErrorAnswerBottomSheet {
        id: sheet
        parent: root
        onRetry: root.controller.retryAnswer()
        onNext: pageState.sheetNext()
        onClosed: pageState.sheetClosed()
    }

    // The input of the mode, made only in the layout on screen and afresh on every switch.
    component AnswerInput: ColumnLayout {
        id: input
        required property bool active
        spacing: 0
        LayoutRepeater {
            model: input.active && root.controller.isSelectionMode ? 1 : 0
            delegate: LetterSelectionInput {
                Layout.fillWidth: true
                controller: root.controller
            }
        }
        LayoutRepeater {
            model: input.active && !root.controller.isSelectionMode ? 1 : 0
            delegate: AnswerInputCard {
                Layout.fillWidth: true
                controller: root.controller
            }
        }
    }

    LoadingAnimation {
        anchors.fill: parent
        visible: root.controller.isLoading
        size: 2
        showBackground: true
        fillParent: true
        message: root.controller.loadingMessage.length > 0 ? root.controller.loadingMessage : "加载中..."
    }

    ColumnLayout {
        objectName: "sessionEnded"
        anchors.centerIn: parent
        visible: !root.controller.isLoading && !root.controller.isTraining
        spacing: Tokens.spacingMedium
        ListeningIcon { Layout.alignment: Qt.AlignHCenter; name: "info"; size: 56; color: Tokens.secondaryText }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "训练会话已结束"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeTitle
            font.bold: true
            color: Tokens.text
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "请返回重新开始训练"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            color: Tokens.secondaryText
        }
        KitButton {
            objectName: "endedBack"
            Layout.alignment: Qt.AlignHCenter
            text: "返回"
            font.family: Tokens.fontFamily
            onClicked: Router.back()
        }
    }

    // Phone: one scrolling column.
    Flickable {
        id: phoneScroll
        objectName: "phoneScroll"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 800)
        height: parent.height
        visible: !root.controller.isLoading && root.controller.isTraining && !root.largeScreen
        contentHeight: phoneColumn.implicitHeight + 2 * Tokens.spacingLarge
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // The glide to the buttons gives way to the learner's own scrolling.
        onMovementStarted: if (scrollAnimation.target === phoneScroll) scrollAnimation.stop()
        ColumnLayout {
            id: phoneColumn
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: parent.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingLarge
            QuestionCard { Layout.fillWidth: true; controller: root.controller }
            AnswerInput { Layout.fillWidth: true; active: !root.largeScreen }
            ActionButtons { id: phoneActions; Layout.fillWidth: true; controller: root.controller }
        }
    }

    // Large screen: the question on the left, the answer and the buttons on the right.
    RowLayout {
        anchors.fill: parent
        anchors.margins: Tokens.spacingLarge
        visible: !root.controller.isLoading && root.controller.isTraining && root.largeScreen
        spacing: Tokens.spacingLarge
        Flickable {
            id: leftScroll
            objectName: "leftScroll"
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.preferredWidth: 4
            contentHeight: leftCard.implicitHeight
            clip: true
            QuestionCard { id: leftCard; width: parent.width; controller: root.controller }
        }
        Flickable {
            id: rightScroll
            objectName: "rightScroll"
            Layout.fillHeight: true
            Layout.fillWidth: true
            Layout.preferredWidth: 5
            contentHeight: rightColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            onMovementStarted: if (scrollAnimation.target === rightScroll) scrollAnimation.stop()
            ColumnLayout {
                id: rightColumn
                width: parent.width
                spacing: Tokens.spacingLarge
                AnswerInput { Layout.fillWidth: true; active: root.largeScreen }
                ActionButtons { id: tabletActions; Layout.fillWidth: true; controller: root.controller }
            }
        }
    }
}
