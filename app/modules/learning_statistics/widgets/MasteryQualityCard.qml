pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "学习质量": the mastery rate and the mastered words, and the review examples with "去复习".
StatisticsCard {
    id: root

    required property var cards
    required property LearningStatisticsController controller

    objectName: "qualityCard"
    title: "学习质量"
    icon: "verified"

    Item { implicitHeight: 12 }
    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        LayoutRepeater {
            model: [
                { label: "掌握率", value: root.cards.quality.masteryText, accent: Tokens.primary },
                { label: "已掌握单词", value: root.cards.quality.masteredText, accent: StatisticsStyle.green() }
            ]
            delegate: Rectangle {
                id: metric
                required property var modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: metricColumn.implicitHeight + 24
                radius: Tokens.radiusMedium
                color: Tokens.alpha(metric.modelData.accent, 0.08)
                Column {
                    id: metricColumn
                    x: 12
                    y: 12
                    width: metric.width - 24
                    // No wider than the tile's inset: at a larger text size a figure or label too
                    // wide for it gives back the enlargement.
                    Text {
                        objectName: "qualityValue"
                        width: Math.min(implicitWidth, metricColumn.width)
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Tokens.fontSizeTitle
                        textFormat: Text.PlainText
                        text: metric.modelData.value
                        font.pixelSize: Tokens.fontSizeTitle
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: metric.modelData.accent
                    }
                    Text {
                        width: Math.min(implicitWidth, metricColumn.width)
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Tokens.fontSizeCaption
                        textFormat: Text.PlainText
                        text: metric.modelData.label
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                        color: StatisticsStyle.neutralText(Tokens.dark)
                    }
                }
            }
        }
    }
    Item { implicitHeight: 16 }
    RowLayout {
        Layout.fillWidth: true
        // Wraps beside "去复习" where the card is too narrow for it (a large text size).
        Text {
            Layout.fillWidth: true
            text: "高频错词示例"
            wrapMode: Text.Wrap
            font.pixelSize: Tokens.fontSizeBody
            font.bold: true
            font.family: Tokens.fontFamily
            color: StatisticsStyle.neutralText(Tokens.dark)
        }
        KitButton {
            objectName: "goReviewButton"
            kind: "text"
            text: "去复习"
            onClicked: root.controller.openLearningRecord(true)
        }
    }
    Item { implicitHeight: 8 }
    LayoutRepeater {
        model: root.cards.quality.weakLines.length > 0 ? root.cards.quality.weakLines : ["暂无示例，保持专注继续学习"]
        // Placed by hand rather than in a RowLayout: a wrapping text in a layout keeps the height
        // it had at a narrower width, which pushed the first bolt down beside the second line.
        delegate: Item {
            id: weak
            required property string modelData
            Layout.fillWidth: true
            implicitHeight: line.implicitHeight + 8
            AppIcon {
                objectName: "weakIcon"
                visible: root.cards.quality.weakLines.length > 0
                y: (weak.height - height) / 2
                name: "bolt"
                size: 16
                color: StatisticsStyle.red()
            }
            Text {
                id: line
                objectName: "weakLine"
                x: root.cards.quality.weakLines.length > 0 ? 16 + 8 : 0
                y: 4
                width: weak.width - line.x
                textFormat: Text.PlainText
                text: weak.modelData
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeCaption
                font.family: Tokens.fontFamily
                color: StatisticsStyle.neutralText(Tokens.dark)
            }
        }
    }
}
