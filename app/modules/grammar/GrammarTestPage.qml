pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Grammar

// A multiple-choice test of one topic: start view, one question at a time with feedback, result.
AppPage {
    id: root
    objectName: "grammarTestPage"
    title: "语法测试"
    appBar.objectName: "appBar"
    actions: [
        KitToolButton {
            objectName: "exitTestButton"
            // Through the whole test, its loading included; not on the start or the result view.
            visible: root.testMode && root.view !== "result"
            text: "退出测试"
            tone: Tokens.primary
            font.family: Tokens.russianFontFamily
            font.pixelSize: Tokens.fontSizeSmall
            onClicked: root._showExitDialog()
        }
    ]

    required property GrammarController controller
    required property RouteContext route

    readonly property string topicId: root.route.argument("topicId") !== undefined
                                      ? String(root.route.argument("topicId")) : root.route.parameter("id")
    // This page's own test ended through "查看结果"; cleared when a test starts.
    property bool ended: false
    readonly property bool testMode: root.controller.isTestMode
    readonly property var question: root.controller.currentQuestion
    readonly property var result: root.controller.testResult
    readonly property string view: (root.ended && !root.testMode) ? "result"
                                   : !root.testMode ? "start"
                                   : root.controller.questionCount === 0 ? "loading"
                                   : root.controller.currentQuestionIndex >= root.controller.questionCount ? "result" : "question"
    readonly property real narrowWidth: Screens.isDesktop ? 600 : (Screens.isTabletLandscape ? 500 : root.width)

    // Once the page's first frame is drawn, a test still running for another topic is dropped
    // (the start view follows).
    Connections {
        id: firstFrame
        property bool pending: true
        target: root.Window.window
        enabled: firstFrame.pending
        function onFrameSwapped() {
            firstFrame.pending = false
            root.controller.dropForeignTest(root.topicId)
        }
    }
    Component.onDestruction: root.controller.abandonTestLater(root.topicId)

    function _showExitDialog() { exitDialog.open() }

    function start() {
        root.ended = false
        root.controller.startTest(root.topicId)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Start view: centred while it fits, scrolling on a short window.
            Flickable {
                id: startScroll
                objectName: "startScroll"
                visible: root.view === "start"
                anchors.fill: parent
                contentWidth: width
                contentHeight: Math.max(height, startView.implicitHeight + 2 * Tokens.spacingXLarge)
                clip: true
                onVisibleChanged: if (startScroll.visible) startScroll.contentY = 0
                ColumnLayout {
                    id: startView
                    objectName: "startView"
                    visible: root.view === "start"
                    x: (startScroll.width - width) / 2
                    y: Math.max(Tokens.spacingXLarge, (startScroll.height - startView.implicitHeight) / 2)
                    width: Math.min(root.narrowWidth, startScroll.width) - 2 * Tokens.spacingXXLarge
                    spacing: Tokens.spacingLarge
                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "quiz"
                        size: Tokens.stateGlyphXLarge
                        color: Tokens.primary
                    }
                    Text {
                        objectName: "startTitle"
                        // A narrow phone at a large text size sets the title smaller rather than
                        // letting it run past the window's sides.
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Tokens.fontSizeTitle
                        text: "准备开始语法测试"
                        font.pixelSize: Tokens.fontSizeDisplay
                        font.bold: true
                        font.family: Tokens.russianFontFamily
                        color: Tokens.text
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "测试将包含多道选择题，帮助您检验语法知识的掌握程度。"
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.russianFontFamily
                        color: Tokens.secondaryText
                    }
                    GrammarWideButton {
                        objectName: "startButton"
                        text: "开始测试"
                        iconName: "play_arrow"
                        onClicked: root.start()
                    }
                }
            }

            // The kit's ring: the style's busy indicator is a dark speck, lost on the dark page.
            ProgressRing {
                objectName: "testLoading"
                visible: root.view === "loading"
                width: Tokens.controlSize
                height: Tokens.controlSize
                strokeWidth: 3
                anchors.centerIn: parent
            }

            // Question view.
            Flickable {
                id: questionView
                objectName: "questionView"
                visible: root.view === "question"
                anchors.fill: parent
                contentHeight: questionColumn.implicitHeight + 2 * Tokens.spacingXLarge
                clip: true
                // The feedback and the next button come in under the options: once the column has
                // grown, it scrolls so that the button is in view (on a short window it would be
                // below the fold), and back to the top for the next question.
                readonly property bool feedbackShown: root.controller.showAnswerFeedback
                onFeedbackShownChanged: {
                    if (!questionView.feedbackShown)
                        questionView.contentY = 0
                }
                function revealNext() {
                    if (!questionView.feedbackShown || !nextButton.visible)
                        return
                    const bottom = questionColumn.y + nextButton.y + nextButton.height + Tokens.spacingLarge
                    questionView.contentY = Math.max(questionView.contentY,
                                                     Math.min(bottom - questionView.height,
                                                              questionView.contentHeight - questionView.height))
                }
                onContentHeightChanged: questionView.revealNext()
                onHeightChanged: questionView.revealNext()
                ColumnLayout {
                    id: questionColumn
                    x: (parent.width - width) / 2
                    y: Tokens.spacingXLarge
                    width: Math.min(parent.width - 2 * Tokens.spacingXLarge, Tokens.contentWidthNarrow)
                    spacing: Tokens.spacingLarge

                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            objectName: "questionNumber"
                            Layout.fillWidth: true
                            text: root.question.number ?? ""
                            font.pixelSize: Tokens.fontSizeMedium
                            font.family: Tokens.russianFontFamily
                            color: Tokens.text
                        }
                        Text {
                            objectName: "questionPercent"
                            text: root.question.percentText ?? ""
                            font.pixelSize: Tokens.fontSizeMedium
                            font.bold: true
                            color: Tokens.primary
                        }
                    }
                    ProgressBar {
                        id: bar
                        Layout.fillWidth: true
                        value: root.question.progress ?? 0
                        background: Rectangle { implicitHeight: 8; radius: Tokens.radiusTiny; color: Tokens.alpha(Tokens.primary, 0.15) }
                        contentItem: Item {
                            Rectangle {
                                width: bar.visualPosition * parent.width
                                height: parent.height
                                radius: Tokens.radiusTiny
                                color: Tokens.primary
                            }
                        }
                    }
                    // Where the questions come from when the topic has none of its own.
                    Text {
                        objectName: "testNote"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: root.question.note ?? ""
                        wrapMode: Text.Wrap
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.russianFontFamily
                        color: Tokens.secondaryText
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: questionCard.implicitHeight + 2 * Tokens.spacingXLarge
                        radius: Tokens.radiusLarge
                        color: Tokens.card
                        border.width: Tokens.borderWidthThick
                        border.color: Tokens.primary
                        ColumnLayout {
                            id: questionCard
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingXLarge
                            spacing: Tokens.spacingSmall
                            Text {
                                text: "题目"
                                font.pixelSize: Tokens.fontSizeCaption
                                font.family: Tokens.russianFontFamily
                                color: Tokens.primary
                            }
                            Text {
                                objectName: "questionText"
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: root.question.question ?? ""
                                font.pixelSize: Tokens.fontSizeTitle
                                font.weight: Font.DemiBold
                                font.family: Tokens.russianFontFamily
                                color: Tokens.text
                            }
                        }
                    }
                    LayoutRepeater {
                        model: root.question.options ?? []
                        delegate: Rectangle {
                            id: option
                            required property var modelData
                            required property int index
                            readonly property string state_: option.modelData.state
                            readonly property color tone: option.state_ === "wrong" ? Tokens.wrong
                                                          : (option.state_ === "right" || option.state_ === "missed") ? Tokens.right
                                                          : Tokens.primary
                            readonly property bool marked: option.state_ === "right" || option.state_ === "wrong" || option.state_ === "missed"
                            objectName: "option_" + option.index
                            Layout.fillWidth: true
                            implicitHeight: optionRow.implicitHeight + 2 * Tokens.spacingLarge
                            radius: Tokens.radiusMedium
                            color: option.marked ? Tokens.alpha(option.tone, option.state_ === "missed" ? 0.06 : 0.12) : Tokens.card
                            border.width: option.marked ? Tokens.borderWidthThick : Tokens.borderWidth
                            border.color: option.marked ? Tokens.alpha(option.tone, option.state_ === "missed" ? 0.5 : 1) : Tokens.border
                            RowLayout {
                                id: optionRow
                                anchors.fill: parent
                                anchors.margins: Tokens.spacingLarge
                                spacing: Tokens.spacingMedium
                                Rectangle {
                                    objectName: "optionBadge_" + option.index
                                    width: 32; height: 32
                                    radius: Tokens.radiusSmall
                                    color: Tokens.alpha(option.tone, 0.12)
                                    Text {
                                        anchors.centerIn: parent
                                        textFormat: Text.PlainText
                                        text: option.modelData.letter
                                        font.bold: true
                                        color: option.tone
                                    }
                                }
                                Text {
                                    objectName: "optionText_" + option.index
                                    Layout.fillWidth: true
                                    wrapMode: Text.Wrap
                                    textFormat: Text.PlainText
                                    text: option.modelData.text
                                    font.pixelSize: Tokens.fontSizeMedium
                                    font.family: Tokens.russianFontFamily
                                    // An option neither chosen nor right dims its text; its badge keeps the primary colour.
                                    color: option.marked ? option.tone : Tokens.text
                                    opacity: option.state_ === "other" ? 0.6 : 1
                                }
                                AppIcon {
                                    objectName: "optionMark_" + option.index
                                    visible: option.marked
                                    name: option.state_ === "wrong" ? "cancel"
                                        : option.state_ === "missed" ? "check_circle_outline" : "check_circle"
                                    size: Tokens.fontSizeTitle
                                    color: option.tone
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: option.state_ === "open"
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.controller.submitAnswer(option.index)
                            }
                        }
                    }
                    Rectangle {
                        id: answerFeedback
                        objectName: "answerFeedback"
                        visible: root.controller.showAnswerFeedback
                        readonly property color tone: root.controller.isAnswerCorrect ? Tokens.right : Tokens.wrong
                        Layout.fillWidth: true
                        implicitHeight: feedback.implicitHeight + 2 * Tokens.spacingLarge
                        radius: Tokens.radiusMedium
                        color: Tokens.alpha(tone, 0.1)
                        border.width: Tokens.borderWidth
                        border.color: tone
                        ColumnLayout {
                            id: feedback
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingLarge
                            spacing: Tokens.spacingSmall
                            Row {
                                spacing: Tokens.spacingSmall
                                AppIcon {
                                    objectName: "answerFeedbackIcon"
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: root.controller.isAnswerCorrect ? "check_circle" : "cancel"
                                    size: Tokens.fontSizeTitle
                                    color: answerFeedback.tone
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: root.controller.isAnswerCorrect ? "回答正确！" : "回答错误"
                                    font.pixelSize: Tokens.fontSizeMedium
                                    font.bold: true
                                    font.family: Tokens.russianFontFamily
                                    color: answerFeedback.tone
                                }
                            }
                            Text {
                                objectName: "correctAnswerLine"
                                visible: !root.controller.isAnswerCorrect
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: "正确答案：" + (root.question.correctText ?? "")
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.russianFontFamily
                                color: Tokens.right
                            }
                            Text {
                                visible: (root.question.explanation ?? "").length > 0
                                text: "解释："
                                font.bold: true
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.russianFontFamily
                                color: Tokens.text
                            }
                            Text {
                                visible: (root.question.explanation ?? "").length > 0
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: root.question.explanation ?? ""
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.russianFontFamily
                                color: Tokens.text
                            }
                        }
                    }
                    GrammarWideButton {
                        id: nextButton
                        objectName: "nextButton"
                        visible: root.controller.showAnswerFeedback
                        text: root.question.isLast ? "查看结果" : "下一题"
                        iconName: root.question.isLast ? "assessment" : "arrow_forward"
                        iconAfter: true
                        onClicked: {
                            if (root.question.isLast)
                                root.ended = true
                            root.controller.nextQuestion()
                        }
                    }
                }
            }

            // Result view: centred while it fits, scrolling on a short window (its buttons stay in
            // reach), shown from its top each time.
            Flickable {
                id: resultScroll
                objectName: "resultScroll"
                visible: root.view === "result"
                anchors.fill: parent
                contentWidth: width
                contentHeight: Math.max(height, resultView.implicitHeight + 2 * Tokens.spacingXLarge)
                clip: true
                onVisibleChanged: if (resultScroll.visible) resultScroll.contentY = 0
                ColumnLayout {
                    id: resultView
                    objectName: "resultView"
                    visible: root.view === "result"
                    // The middle bands in the pages' orange, not the feedback's amber.
                    readonly property color tone: root.result.tone === "fair" ? Tokens.tone("orange") : Tokens.band(root.result.tone)
                    x: (resultScroll.width - width) / 2
                    y: Math.max(Tokens.spacingXLarge, (resultScroll.height - resultView.implicitHeight) / 2)
                    width: Math.min(root.narrowWidth, resultScroll.width) - 2 * Tokens.spacingXXLarge
                    spacing: Tokens.spacingLarge
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        width: 120; height: 120; radius: height / 2
                        color: Tokens.alpha(parent.tone, 0.12)
                        border.width: 3
                        border.color: parent.tone
                        AppIcon {
                            objectName: "resultIcon"
                            anchors.centerIn: parent
                            name: root.result.icon
                            size: 52
                            color: resultView.tone
                        }
                    }
                    Text {
                        objectName: "resultPercent"
                        Layout.alignment: Qt.AlignHCenter
                        text: root.result.percent
                        font.pixelSize: Tokens.fontSizeFigure
                        font.bold: true
                        color: parent.tone
                    }
                    Text {
                        objectName: "resultGrade"
                        Layout.alignment: Qt.AlignHCenter
                        text: root.result.grade
                        font.pixelSize: Tokens.fontSizeDisplay
                        font.bold: true
                        font.family: Tokens.russianFontFamily
                        color: Tokens.text
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: root.result.summary
                        font.pixelSize: Tokens.fontSizeMedium
                        font.family: Tokens.russianFontFamily
                        color: Tokens.secondaryText
                    }
                    GrammarWideButton {
                        objectName: "retryButton"
                        text: "重新测试"
                        iconName: "refresh"
                        onClicked: root.start()
                    }
                    GrammarWideButton {
                        objectName: "backButton"
                        outlined: true
                        text: "返回详情"
                        iconName: "arrow_back"
                        onClicked: root.controller.goBack()
                    }
                }
                }
        }
    }

    KitDialog {
        id: exitDialog
        objectName: "exitDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Tokens.spacingXLarge, 420)
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        title: "退出测试"
        contentItem: Text {
            text: "确定要退出当前测试吗？测试进度将不会保存。"
            wrapMode: Text.Wrap
            font.family: Tokens.russianFontFamily
            color: Tokens.text
        }
        footer: RowLayout {
            spacing: Tokens.spacingSmall
            Item { Layout.fillWidth: true }
            KitButton {
                objectName: "exitCancelButton"
                Layout.bottomMargin: Tokens.spacingLarge
                kind: "text"
                text: "取消"
                onClicked: exitDialog.close()
            }
            KitButton {
                objectName: "exitConfirmButton"
                Layout.bottomMargin: Tokens.spacingLarge
                Layout.rightMargin: Tokens.spacingXLarge
                text: "确定"
                onClicked: {
                    root.controller.resetTest()
                    exitDialog.close()
                    root.controller.goBack()
                }
            }
        }
    }
}
