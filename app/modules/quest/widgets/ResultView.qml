pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Quest

// The result phase: passed or not, the score, accuracy and right answers, every question with the
// right answer where the learner was wrong, and the ways on: test again, study again, the map.
Item {
    id: root
    ModulePalette { id: moduleColors; source: ":/quest/palette.json" }
    objectName: "resultView"

    required property QuestLearningController controller

    readonly property bool large: Screens.isLargeScreen
    readonly property var view: root.controller.resultView
    readonly property bool passed: root.view.passed ?? false

    // Header: the badge that grows in once, the title and the subtitle.
    component Header: ColumnLayout {
        ModulePalette { id: headerColors; source: ":/quest/palette.json" }
        id: header
        required property bool passed
        required property bool large
        Layout.fillWidth: true
        spacing: Tokens.spacingMedium
        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: header.large ? 120 : 100
            Layout.preferredHeight: Layout.preferredWidth
            Rectangle {
                id: badge
                objectName: "resultBadge"
                anchors.fill: parent
                radius: width / 2
                gradient: Gradient {
                    GradientStop { position: 0; color: header.passed ? headerColors.color("flatRight") : Tokens.materialFair }
                    GradientStop { position: 1; color: header.passed ? Tokens.flatRightDeep : Tokens.materialFairDeep }
                }
                QuestIcon {
                    anchors.centerIn: parent
                    name: header.passed ? "emoji_events" : "refresh"
                    size: badge.width * 0.5
                }
                NumberAnimation on scale {
                    from: 0
                    to: 1
                    duration: 800
                    easing.type: Easing.OutElastic
                }
            }
        }
        Text {
            objectName: "resultTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: header.passed ? "恭喜通过！" : "再接再厉！"
            font.family: Tokens.russianFontFamily
            font.pixelSize: header.large ? Tokens.fontSizeDisplay : Tokens.fontSizeHeadline
            font.bold: true
            color: Tokens.text
        }
        Text {
            objectName: "resultSubtitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: header.passed ? "已解锁下一关卡" : "继续加油，你能行的！"
            font.family: Tokens.russianFontFamily
            font.pixelSize: header.large ? Tokens.fontSizeMedium : Tokens.fontSizeBody
            color: Tokens.secondaryText
        }
    }

    component StatCard: Rectangle {
        id: card
        required property string label
        required property string value
        required property string iconName
        required property color tone
        required property bool large
        objectName: "statCard"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: cardColumn.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusLarge
        color: Tokens.card
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(card.tone, 0.3)
        // The value and the label stay inside the card: on a narrow phone at a larger text size a
        // text too wide for it gives back the enlargement.
        ColumnLayout {
            id: cardColumn
            anchors.centerIn: parent
            width: card.width - 2 * Tokens.spacingTiny
            spacing: Tokens.spacingTiny
            QuestIcon {
                Layout.alignment: Qt.AlignHCenter
                name: card.iconName
                size: card.large ? 30 : 24
                color: card.tone
            }
            Text {
                objectName: "statValue"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: card.large ? Tokens.fontSizeHeadline : Tokens.fontSizeTitle
                textFormat: Text.PlainText
                text: card.value
                font.family: Tokens.russianFontFamily
                font.pixelSize: card.large ? Tokens.fontSizeHeadline : Tokens.fontSizeTitle
                font.bold: true
                color: card.tone
            }
            Text {
                objectName: "statLabel"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Tokens.fontSizeSmall
                textFormat: Text.PlainText
                text: card.label
                font.family: Tokens.russianFontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.secondaryText
            }
        }
    }

    component Stats: RowLayout {
        ModulePalette { id: statsColors; source: ":/quest/palette.json" }
        id: stats
        required property var view
        required property bool large
        spacing: Tokens.spacingMedium
        StatCard {
            label: "得分"
            value: stats.view.score ?? ""
            iconName: "stars"
            tone: statsColors.color("flatStar")
            large: stats.large
        }
        StatCard {
            label: "正确率"
            value: stats.view.accuracyText ?? ""
            iconName: "check_circle"
            tone: statsColors.color("flatRight")
            large: stats.large
        }
        StatCard {
            label: "答对题数"
            value: stats.view.countText ?? ""
            iconName: "fact_check"
            tone: statsColors.color("flatAccent")
            large: stats.large
        }
    }

    component Buttons: ColumnLayout {
        ModulePalette { id: buttonsColors; source: ":/quest/palette.json" }
        id: buttons
        required property QuestLearningController controller
        required property bool passed
        required property bool large
        spacing: Tokens.spacingMedium
        QuestButton {
            objectName: "primaryButton"
            Layout.fillWidth: true
            large: buttons.large
            tone: buttons.passed ? buttonsColors.color("flatRight") : buttonsColors.color("flatAccent")
            iconName: buttons.passed ? "arrow_forward" : "refresh"
            text: buttons.passed ? "返回地图" : "重新测试"
            onClicked: buttons.passed ? buttons.controller.backToMap() : buttons.controller.retryTest()
        }
        QuestButton {
            objectName: "relearnButton"
            Layout.fillWidth: true
            large: buttons.large
            kind: "outlined"
            text: "重新学习"
            onClicked: buttons.controller.restartLearning()
        }
        QuestButton {
            objectName: "mapButton"
            Layout.fillWidth: true
            large: buttons.large
            kind: "text"
            tone: Tokens.secondaryText
            text: "返回地图"
            onClicked: buttons.controller.backToMap()
        }
    }

    component DetailsHeading: RowLayout {
        spacing: Tokens.spacingSmall
        QuestIcon {
            name: "list"
            size: Tokens.iconSizeSmall
            color: Tokens.primary
        }
        Text {
            text: "答题详情"
            font.family: Tokens.russianFontFamily
            font.pixelSize: Tokens.fontSizeMedium
            font.weight: Font.DemiBold
            color: Tokens.text
        }
    }

    // Compact layout: one scrolling column.
    Flickable {
        id: compact
        objectName: "resultCompact"
        visible: !root.large
        anchors.fill: parent
        clip: true
        contentHeight: compactColumn.implicitHeight + 2 * Tokens.spacingXLarge
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: compactColumn
            x: Tokens.spacingXLarge
            y: Tokens.spacingXLarge
            width: compact.width - 2 * Tokens.spacingXLarge
            spacing: Tokens.spacingXLarge

            Header {
                Layout.fillWidth: true
                passed: root.passed
                large: false
            }
            Stats {
                Layout.fillWidth: true
                view: root.view
                large: false
            }
            // Compact answer list.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: answersColumn.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.card
                border.width: Tokens.borderWidth
                border.color: Tokens.border
                ColumnLayout {
                    id: answersColumn
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingMedium
                    DetailsHeading {}
                    LayoutRepeater {
                        model: root.view.answers ?? []
                        delegate: RowLayout {
                            id: answer
                            required property var modelData
                            required property int index
                            objectName: "answerRow_" + answer.index
                            Layout.fillWidth: true
                            spacing: Tokens.spacingMedium
                            QuestMarker {
                                Layout.alignment: Qt.AlignTop
                                marker: answer.modelData.isRight ? "right" : "wrong"
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    textFormat: Text.PlainText
                                    text: answer.modelData.label
                                    font.family: Tokens.russianFontFamily
                                    font.pixelSize: Tokens.fontSizeBody
                                    color: Tokens.text
                                }
                                Text {
                                    objectName: "correctAnswer_" + answer.index
                                    visible: !answer.modelData.isRight
                                    Layout.fillWidth: true
                                    wrapMode: Text.Wrap
                                    textFormat: Text.PlainText
                                    text: "正确答案：" + answer.modelData.correctAnswer
                                    font.family: Tokens.russianFontFamily
                                    font.pixelSize: Tokens.fontSizeSmall
                                    color: moduleColors.color("flatRight")
                                }
                            }
                        }
                    }
                }
            }
            Buttons {
                Layout.fillWidth: true
                controller: root.controller
                passed: root.passed
                large: false
            }
        }
    }

    // Large layout: summary and buttons at the left, the detailed answers at the right (2 : 3).
    RowLayout {
        objectName: "resultLarge"
        visible: root.large
        anchors.fill: parent
        spacing: 0

        // The summary scrolls; the line on its right edge stays in place.
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            Layout.fillHeight: true

            Flickable {
                id: summary
                objectName: "resultSummary"
                anchors.fill: parent
                clip: true
                contentHeight: summaryColumn.implicitHeight + 2 * Tokens.spacingHuge
                ColumnLayout {
                    id: summaryColumn
                    x: Tokens.spacingHuge
                    y: Tokens.spacingHuge
                    width: summary.width - 2 * Tokens.spacingHuge
                    spacing: Tokens.spacingXXLarge
                    Header {
                        Layout.fillWidth: true
                        passed: root.passed
                        large: true
                    }
                    Stats {
                        Layout.fillWidth: true
                        view: root.view
                        large: true
                    }
                    Buttons {
                        Layout.fillWidth: true
                        controller: root.controller
                        passed: root.passed
                        large: true
                    }
                }
            }
            Rectangle {
                objectName: "resultSummaryBorder"
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: Tokens.border
            }
        }

        Flickable {
            id: details
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            Layout.fillHeight: true
            clip: true
            contentHeight: detailsColumn.implicitHeight + 2 * Tokens.spacingXXLarge
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: detailsColumn
                x: Tokens.spacingXXLarge
                y: Tokens.spacingXXLarge
                width: details.width - 2 * Tokens.spacingXXLarge
                spacing: Tokens.spacingMedium
                DetailsHeading {}
                LayoutRepeater {
                    model: root.view.answers ?? []
                    delegate: Rectangle {
                        id: detail
                        required property var modelData
                        required property int index
                        readonly property color tone: detail.modelData.isRight ? moduleColors.color("flatRight") : Tokens.flatWrong
                        objectName: "answerCard_" + detail.index
                        Layout.fillWidth: true
                        implicitHeight: detailColumn.implicitHeight + 2 * Tokens.spacingLarge
                        radius: Tokens.radiusLarge
                        color: Tokens.card
                        border.width: 1.5
                        border.color: Tokens.alpha(detail.tone, 0.5)
                        ColumnLayout {
                            id: detailColumn
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingLarge
                            spacing: Tokens.spacingSmall
                            RowLayout {
                                spacing: Tokens.spacingMedium
                                QuestMarker {
                                    marker: detail.modelData.isRight ? "right" : "wrong"
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    text: detail.modelData.label
                                    font.family: Tokens.russianFontFamily
                                    font.pixelSize: Tokens.fontSizeMedium
                                    font.weight: Font.DemiBold
                                    color: Tokens.text
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                textFormat: Text.PlainText
                                text: detail.modelData.question
                                font.family: Tokens.russianFontFamily
                                font.pixelSize: Tokens.fontSizeMedium
                                color: Tokens.text
                            }
                            Text {
                                visible: detail.modelData.hasAnswer
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                textFormat: Text.PlainText
                                text: "你的答案：" + detail.modelData.userAnswer
                                font.family: Tokens.russianFontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                color: detail.tone
                            }
                            Text {
                                visible: !detail.modelData.isRight
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                textFormat: Text.PlainText
                                text: "正确答案：" + detail.modelData.correctAnswer
                                font.family: Tokens.russianFontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                color: moduleColors.color("flatRight")
                            }
                        }
                    }
                }
            }
        }
    }
}
