pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// The statistics tab: the loading view, the error view with "重试", the empty view, or the
// figures: the summary header, today's and the review metric cards, the figures as rows and the
// seven-day trend chart.
Item {
    id: root

    required property LearningStatisticsController controller
    readonly property var stats: root.controller.statistics
    signal dayTapped(var day)

    PageLoading {
        objectName: "statisticsLoading"
        visible: root.controller.isLoading
        message: "正在加载学习统计..."
    }

    Column {
        objectName: "statisticsError"
        anchors.centerIn: parent
        spacing: Tokens.spacingMedium
        visible: !root.controller.isLoading && root.controller.hasError
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "⚠"
            font.pixelSize: Tokens.fontSizeDisplay
            color: Tokens.error
        }
        Text {
            objectName: "statisticsErrorText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.controller.errorMessage
            textFormat: Text.PlainText
            font.pixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        Button {
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "重试"
            onClicked: root.controller.retryStatistics()
        }
    }

    Column {
        objectName: "statisticsEmpty"
        anchors.centerIn: parent
        spacing: Tokens.spacingMedium
        visible: !root.controller.isLoading && !root.controller.hasError && !root.controller.hasStatistics
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Tokens.glyph("chart")
            font.pixelSize: Tokens.fontSizeDisplay
            color: Tokens.secondaryText
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无学习数据"
            font.pixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
    }

    Flickable {
        id: list
        objectName: "statisticsList"
        anchors.fill: parent
        visible: !root.controller.isLoading && !root.controller.hasError && root.controller.hasStatistics
        contentHeight: content.implicitHeight + 2 * Tokens.spacingLarge
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        ColumnLayout {
            id: content
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: list.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingLarge

            // The summary header: learned, streak, mastered.
            Rectangle {
                objectName: "headerSummary"
                Layout.fillWidth: true
                implicitHeight: header.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tokens.primary }
                    GradientStop { position: 1; color: Tokens.secondary }
                }
                ColumnLayout {
                    id: header
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingSmall
                    Text {
                        text: "学习概览"
                        font.pixelSize: Tokens.fontSizeTitle
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: Tokens.card
                    }
                    Text {
                        text: "坚持学习，遇见更好的自己"
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                        color: Tokens.alpha(Tokens.card, 0.85)
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        LayoutRepeater {
                            model: [
                                { label: "累计学习", value: root.stats.totalLearnedWords, unit: "个单词", icon: Tokens.glyph("school") },
                                { label: "坚持打卡", value: root.stats.continuousLearningDays, unit: "天", icon: "🔥" },
                                { label: "已掌握", value: root.stats.totalMasteredWords, unit: "个单词", icon: Tokens.glyph("check") }
                            ]
                            delegate: Column {
                                id: entry1
                                required property var modelData
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                spacing: Tokens.spacingTiny
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: entry1.modelData.icon
                                    font.pixelSize: Tokens.fontSizeTitle
                                    color: Tokens.card
                                }
                                Text {
                                    objectName: "headerValue"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: String(entry1.modelData.value === undefined ? 0 : entry1.modelData.value)
                                    font.pixelSize: Tokens.fontSizeDisplay
                                    font.bold: true
                                    font.family: Tokens.fontFamily
                                    color: Tokens.card
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: entry1.modelData.label + " (" + entry1.modelData.unit + ")"
                                    font.pixelSize: Tokens.fontSizeCaption
                                    font.family: Tokens.fontFamily
                                    color: Tokens.alpha(Tokens.card, 0.85)
                                }
                            }
                        }
                    }
                }
            }

            // Today's words and the words due for review; each opens the learning record.
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                LayoutRepeater {
                    model: [
                        { name: "todayCard", label: "今日学习", value: root.stats.todayLearnedWords, tone: Tokens.right, icon: Tokens.glyph("book"), review: false },
                        { name: "reviewCard", label: "待复习", value: root.stats.totalReviewWords, tone: Tokens.fair, icon: Tokens.glyph("refresh"), review: true }
                    ]
                    delegate: StatisticsGlassCard {
                        id: entry2
                        required property var modelData
                        objectName: entry2.modelData.name
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        tappable: true
                        onTapped: root.controller.openLearningRecord(entry2.modelData.review)
                        Column {
                            spacing: Tokens.spacingTiny
                            Text {
                                text: entry2.modelData.icon + "  ›"
                                font.pixelSize: Tokens.fontSizeTitle
                                color: entry2.modelData.tone
                            }
                            Text {
                                objectName: "metricValue"
                                text: String(entry2.modelData.value === undefined ? 0 : entry2.modelData.value)
                                font.pixelSize: Tokens.fontSizeDisplay
                                font.bold: true
                                font.family: Tokens.fontFamily
                                color: Tokens.text
                            }
                            Text {
                                text: entry2.modelData.label + " (词)"
                                font.pixelSize: Tokens.fontSizeCaption
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                        }
                    }
                }
            }

            // The figures as plain rows, until their cards arrive.
            StatisticsGlassCard {
                objectName: "summaryRows"
                Layout.fillWidth: true
                Column {
                    width: content.width - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingSmall
                    Repeater {
                        model: root.controller.summaryRows
                        delegate: Item {
                            id: entry3
                            required property var modelData
                            width: parent.width
                            implicitHeight: rowLabel.implicitHeight
                            Text {
                                id: rowLabel
                                text: entry3.modelData.label
                                font.pixelSize: Tokens.fontSizeBody
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                            Text {
                                anchors.right: parent.right
                                text: entry3.modelData.value
                                font.pixelSize: Tokens.fontSizeBody
                                font.bold: true
                                font.family: Tokens.fontFamily
                                color: Tokens.text
                            }
                        }
                    }
                }
            }

            Text {
                text: "数据趋势"
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                font.family: Tokens.fontFamily
                color: Tokens.text
            }

            // The seven-day trend.
            StatisticsGlassCard {
                objectName: "sevenDayCard"
                Layout.fillWidth: true
                visible: root.controller.recentSevenDays.length > 0
                Column {
                    width: content.width - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingMedium
                    Text {
                        text: Tokens.glyph("trendingUp") + " 学习趋势 (7天)"
                        font.pixelSize: Tokens.fontSizeMedium
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: Tokens.text
                    }
                    SevenDaysBarChart {
                        objectName: "sevenDayChart"
                        width: parent.width
                        height: implicitHeight
                        days: root.controller.recentSevenDays
                        onDayTapped: day => root.dayTapped(day)
                    }
                }
            }
        }
    }
}
