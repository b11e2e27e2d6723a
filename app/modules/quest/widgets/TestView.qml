pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Quest

// The test phase: one question at a time; a tap on an option answers it and shows at once whether
// it was right; "继续" moves on, "查看结果" after the last question. On large screens the question
// list at the left shows where the learner is.
Item {
    id: root
    ModulePalette { id: moduleColors; source: ":/quest/palette.json" }
    objectName: "testView"

    required property QuestLearningController controller

    readonly property bool large: Screens.isLargeScreen
    readonly property var view: root.controller.questionView
    readonly property bool hasQuestion: root.view.hasQuestion ?? false
    readonly property bool answered: root.view.answered ?? false

    function toneOf(state: string): color {
        if (state === "selected")
            return moduleColors.color("flatAccent")
        if (state === "chosenRight" || state === "right")
            return moduleColors.color("flatRight")
        if (state === "chosenWrong")
            return Tokens.flatWrong
        return Tokens.materialNeutral
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        UnifiedAppBar {
            objectName: "appBar"
            Layout.fillWidth: true
            title: root.controller.levelName
            hasLeadingHandler: true
            onLeadingPressed: exitDialog.open()
        }

        Text {
            objectName: "noQuestion"
            visible: !root.hasQuestion
            Layout.fillWidth: true
            Layout.fillHeight: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "暂无题目"
            font.family: Tokens.russianFontFamily
            font.pixelSize: Tokens.fontSizeMedium
            color: Tokens.secondaryText
        }

        QuestProgressBar {
            objectName: "testProgress"
            visible: root.hasQuestion
            Layout.fillWidth: true
            Layout.leftMargin: Tokens.spacingXLarge
            Layout.rightMargin: Tokens.spacingXLarge
            Layout.topMargin: Tokens.spacingSmall
            Layout.bottomMargin: Tokens.spacingMedium
            value: root.controller.testProgress
            tone: moduleColors.color("flatRight")
            large: root.large
        }

        RowLayout {
            visible: root.hasQuestion
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            // The question list (large screens); entries do not navigate.
            Rectangle {
                objectName: "questionList"
                visible: root.large
                Layout.preferredWidth: 260
                Layout.fillHeight: true
                color: Tokens.alpha(Tokens.card, 0.6)
                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: Tokens.border
                }
                ListView {
                    anchors.fill: parent
                    anchors.topMargin: Tokens.spacingSmall
                    clip: true
                    model: root.controller.questionList
                    delegate: Rectangle {
                        id: entry
                        required property int number
                        required property string label
                        required property bool current
                        required property string marker
                        required property int index
                        objectName: "questionEntry_" + entry.index
                        width: ListView.view.width - 1
                        height: 48
                        color: entry.current ? Tokens.alpha(moduleColors.color("flatAccent"), 0.1) : "transparent"
                        Rectangle {
                            visible: entry.current
                            width: 3
                            height: parent.height
                            color: moduleColors.color("flatAccent")
                        }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: Tokens.spacingLarge
                            spacing: Tokens.spacingMedium
                            QuestMarker {
                                objectName: "questionMarker_" + entry.index
                                marker: entry.marker
                                number: entry.number
                            }
                            Text {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: entry.label
                                font.family: Tokens.russianFontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                font.weight: entry.current ? Font.DemiBold : Font.Normal
                                color: entry.current ? moduleColors.color("flatAccent") : Tokens.text
                            }
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                ColumnLayout {
                    width: root.large ? Math.min(700, parent.width - 2 * Tokens.spacingXLarge) : parent.width
                    height: parent.height
                    x: (parent.width - width) / 2
                    spacing: 0

                    Flickable {
                        id: content
                        objectName: "questionContent"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        contentHeight: contentColumn.implicitHeight + 2 * Tokens.spacingLarge
                        ScrollBar.vertical: ScrollBar {}
                        // The next question starts at its top; an answer leaves the content where
                        // it is, the tapped row under the finger.
                        Connections {
                            target: root.controller
                            function onCurrentQuestionIndexChanged() {
                                content.cancelFlick()
                                content.contentY = content.originY
                            }
                        }

                        ColumnLayout {
                            id: contentColumn
                            x: Tokens.spacingXLarge
                            y: Tokens.spacingLarge
                            width: content.width - 2 * Tokens.spacingXLarge
                            spacing: Tokens.spacingMedium

                            // Question card.
                            Rectangle {
                                Layout.fillWidth: true
                                Layout.bottomMargin: Tokens.spacingSmall
                                implicitHeight: cardColumn.implicitHeight + 2 * (root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge)
                                radius: Tokens.radiusXLarge
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: moduleColors.color("flatRight") }
                                    GradientStop { position: 1; color: Tokens.flatRightDeep }
                                }
                                ColumnLayout {
                                    id: cardColumn
                                    anchors.fill: parent
                                    anchors.margins: root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge
                                    spacing: Tokens.spacingMedium
                                    Rectangle {
                                        implicitWidth: badgeText.implicitWidth + 2 * Tokens.spacingMedium
                                        implicitHeight: badgeText.implicitHeight + Tokens.spacingSmall
                                        radius: height / 2
                                        color: Tokens.alpha("white", 0.25)
                                        Text {
                                            id: badgeText
                                            objectName: "questionBadge"
                                            anchors.centerIn: parent
                                            text: root.view.badge ?? ""
                                            font.family: Tokens.russianFontFamily
                                            font.pixelSize: Tokens.fontSizeSmall
                                            font.weight: Font.DemiBold
                                            color: "white"
                                        }
                                    }
                                    RowLayout {
                                        Layout.fillWidth: true
                                        spacing: Tokens.spacingMedium
                                        Text {
                                            objectName: "questionText"
                                            Layout.fillWidth: true
                                            text: root.view.question ?? ""
                                            wrapMode: Text.Wrap
                                            font.family: Tokens.russianFontFamily
                                            font.pixelSize: root.large ? Tokens.fontSizeHeadline : Tokens.fontSizeTitle
                                            font.weight: Font.DemiBold
                                            color: "white"
                                        }
                                        AudioPlayButton {
                                            objectName: "questionSpeaker"
                                            visible: root.view.speakable ?? false
                                            // The next question comes on the same card: a tap is
                                            // for the question it showed.
                                            speaksFor: root.controller.currentQuestionIndex
                                            size: root.large ? 44 : 38
                                            gradientColors: [Tokens.alpha("white", 0.3), Tokens.alpha("white", 0.2)]
                                            color: Tokens.flatRightDeep
                                            onPressed: {
                                                if (!root.controller.isPlayingAudio)
                                                    root.controller.speak(root.view.speakText)
                                            }
                                            // While a text is spoken, or its tail runs, a tap here
                                            // does nothing (the button's own action comes only once
                                            // its press animation is over, when the flag may be gone).
                                            MouseArea {
                                                anchors.fill: parent
                                                enabled: root.controller.isPlayingAudio
                                            }
                                        }
                                    }
                                }
                            }

                            LayoutRepeater {
                                model: root.controller.optionList
                                delegate: Rectangle {
                                    id: option
                                    required property var row
                                    required property int index
                                    readonly property string state_: option.row.state
                                    readonly property color tone: root.toneOf(option.state_)
                                    readonly property bool marked: option.state_ !== "neutral"
                                    objectName: "option_" + option.index
                                    Layout.fillWidth: true
                                    implicitHeight: optionRow.implicitHeight + 2 * (root.large ? Tokens.spacingLarge : Tokens.spacingMedium)
                                    radius: Tokens.radiusLarge
                                    color: !option.marked ? Tokens.card
                                           : Tokens.alpha(option.tone, option.state_ === "right" ? 0.05 : 0.12)
                                    border.width: option.marked ? 2 : Tokens.borderWidth
                                    border.color: option.marked ? option.tone : Tokens.border

                                    MouseArea {
                                        objectName: "optionTap"
                                        anchors.fill: parent
                                        enabled: !root.answered
                                        cursorShape: Qt.PointingHandCursor
                                        onClicked: root.controller.selectAnswer(option.row.text)
                                    }
                                    RowLayout {
                                        id: optionRow
                                        anchors.fill: parent
                                        anchors.margins: root.large ? Tokens.spacingLarge : Tokens.spacingMedium
                                        spacing: Tokens.spacingMedium
                                        Rectangle {
                                            width: root.large ? 36 : 32
                                            height: width
                                            radius: width / 2
                                            color: option.marked ? option.tone : Tokens.alpha(Tokens.materialNeutral, 0.35)
                                            Text {
                                                anchors.centerIn: parent
                                                textFormat: Text.PlainText
                                                text: option.row.letter
                                                font.pixelSize: Tokens.fontSizeBody
                                                font.bold: true
                                                color: "white"
                                            }
                                        }
                                        Text {
                                            objectName: "optionText"
                                            Layout.fillWidth: true
                                            textFormat: Text.PlainText
                                            text: option.row.text
                                            wrapMode: Text.Wrap
                                            font.family: Tokens.russianFontFamily
                                            font.pixelSize: root.large ? Tokens.fontSizeTitle : Tokens.fontSizeMedium
                                            font.weight: option.row.chosen ? Font.DemiBold : Font.Normal
                                            color: Tokens.text
                                        }
                                        AudioPlayButton {
                                            objectName: "optionSpeaker_" + option.index
                                            visible: option.row.speakable
                                            size: 30
                                            gradientColors: [moduleColors.color("flatAccent"), Qt.lighter(moduleColors.color("flatAccent"), 1.2)]
                                            color: moduleColors.color("flatAccent")
                                            onPressed: {
                                                if (!root.controller.isPlayingAudio)
                                                    root.controller.speak(option.row.text)
                                            }
                                            // As the question's: and the tap answers nothing either.
                                            MouseArea {
                                                anchors.fill: parent
                                                enabled: root.controller.isPlayingAudio
                                            }
                                        }
                                        QuestIcon {
                                            objectName: "optionIcon_" + option.index
                                            visible: option.row.icon.length > 0
                                            name: option.row.icon.length > 0 ? option.row.icon : "check"
                                            size: 24
                                            color: option.tone
                                        }
                                    }
                                }
                            }
                        }
                    }

                    // Bottom bar.
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: mainButton.implicitHeight + 2 * Tokens.spacingLarge
                        color: Tokens.alpha(Tokens.card, 0.9)
                        QuestButton {
                            id: mainButton
                            objectName: "mainButton"
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingLarge
                            anchors.leftMargin: Tokens.spacingXLarge
                            anchors.rightMargin: Tokens.spacingXLarge
                            large: root.large
                            tone: root.answered ? moduleColors.color("flatAccent") : moduleColors.color("flatRight")
                            enabled: root.answered || (root.view.confirmEnabled ?? false)
                            text: root.view.mainLabel ?? ""
                            iconName: root.view.mainIcon ?? ""
                            onClicked: {
                                if (root.answered)
                                    root.controller.nextQuestion()
                                else
                                    root.controller.selectAnswer(root.view.storedAnswer)
                            }
                        }
                    }
                }
            }
        }
    }

    QuestConfirmDialog {
        id: exitDialog
        objectName: "exitDialog"
        title: "确认退出"
        message: "确定要退出当前测试吗？进度不会保存。"
        onAccepted: root.controller.backToMap()
    }
}
