pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// The card "学习统计": words learned, words to review and days in a row, and the user's rank
// when there is one. The page decides where each tap goes.
Rectangle {
    id: root
    objectName: "learningStatisticsCard"

    property int wordsLearned: 0
    property int wordsToReview: 0
    property int consecutiveDays: 0
    property int rank: 0
    // While false a tap anywhere is one tap on the card (the guest's way to "/login").
    property bool figuresTappable: true

    signal detailsTapped()
    signal learnedTapped()
    signal reviewTapped()
    signal daysTapped()
    signal rankingTapped()
    signal cardTapped()

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingXLarge
    radius: Tokens.radiusXLarge
    color: Tokens.card
    border.color: Tokens.border

    MouseArea {
        anchors.fill: parent
        onClicked: root.cardTapped()
    }

    ColumnLayout {
        id: column
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge
        width: root.width - 2 * Tokens.spacingXLarge
        spacing: Tokens.spacingLarge
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: "学习统计"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                color: Tokens.text
            }
            Text {
                objectName: "statisticsDetails"
                text: "详情 ›"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                color: Tokens.primary
                MouseArea {
                    anchors.fill: parent
                    enabled: root.figuresTappable
                    onClicked: root.detailsTapped()
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            LayoutRepeater {
                model: [
                    {key: "learned", label: "已学", value: root.wordsLearned},
                    {key: "review", label: "复习", value: root.wordsToReview},
                    {key: "days", label: "天数", value: root.consecutiveDays}
                ]
                delegate: Item {
                    id: figure
                    required property var modelData
                    objectName: "figure_" + figure.modelData.key
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: figureColumn.implicitHeight
                    ColumnLayout {
                        id: figureColumn
                        width: figure.width
                        spacing: Tokens.spacingTiny
                        Text {
                            objectName: "figureValue_" + figure.modelData.key
                            Layout.alignment: Qt.AlignHCenter
                            text: String(figure.modelData.value)
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeHeadline
                            font.bold: true
                            color: Tokens.primary
                        }
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            text: figure.modelData.label
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            color: Tokens.secondaryText
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: root.figuresTappable
                        onClicked: {
                            if (figure.modelData.key === "learned")
                                root.learnedTapped()
                            else if (figure.modelData.key === "review")
                                root.reviewTapped()
                            else
                                root.daysTapped()
                        }
                    }
                }
            }
        }
        Text {
            objectName: "rankingEntry"
            visible: root.rank > 0
            text: "排行榜第 " + root.rank + " 名 ›"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            color: Tokens.secondaryText
            MouseArea {
                anchors.fill: parent
                enabled: root.figuresTappable
                onClicked: root.rankingTapped()
            }
        }
    }
}
