pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "增长率": the last 7 and 30 days against the 7 and 30 before; "--" where no growth can be given.
StatisticsCard {
    id: root

    required property var cards

    objectName: "growthCard"
    title: "增长率"
    icon: "trending_up"

    Item { implicitHeight: 16 }
    LayoutRepeater {
        model: root.cards.growth
        delegate: RowLayout {
            id: growthRow
            required property var modelData
            readonly property bool absent: growthRow.modelData.trend === "none"
            objectName: "growthRow"
            Layout.fillWidth: true
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            spacing: 8
            AppIcon {
                objectName: "growthTrend"
                Layout.preferredWidth: 16
                name: growthRow.absent ? "remove" : growthRow.modelData.trend === "up" ? "arrow_upward" : "arrow_downward"
                size: 16
                color: growthRow.absent ? StatisticsStyle.neutralText(Tokens.dark)
                                        : growthRow.modelData.trend === "up" ? StatisticsStyle.green() : StatisticsStyle.red()
            }
            Text {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: growthRow.modelData.label
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                color: StatisticsStyle.neutralText(Tokens.dark)
            }
            Text {
                objectName: "growthValue"
                textFormat: Text.PlainText
                text: growthRow.modelData.valueText
                font.pixelSize: Tokens.fontSizeBody
                font.bold: true
                font.family: Tokens.fontFamily
                color: growthRow.absent ? StatisticsStyle.neutralText(Tokens.dark) : StatisticsStyle.accent(growthRow.modelData.accent)
            }
        }
    }
}
