pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "增长率": the last 7 and 30 days against the 7 and 30 before; "--" where no growth can be given.
StatisticsCard {
    id: root

    required property var rows // a list model of the growth rows

    objectName: "growthCard"
    title: "增长率"
    icon: "trending_up"

    Item { implicitHeight: 16 }
    LayoutRepeater {
        model: root.rows
        delegate: RowLayout {
            id: growthRow
            required property string label
            required property string valueText
            required property string trend
            required property string accent
            readonly property bool absent: growthRow.trend === "none"
            objectName: "growthRow"
            Layout.fillWidth: true
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            spacing: 8
            AppIcon {
                objectName: "growthTrend"
                Layout.preferredWidth: 16
                name: growthRow.absent ? "remove" : growthRow.trend === "up" ? "arrow_upward" : "arrow_downward"
                size: 16
                color: growthRow.absent ? StatisticsStyle.neutralText(Tokens.dark)
                                        : growthRow.trend === "up" ? StatisticsStyle.green() : StatisticsStyle.red()
            }
            Text {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: growthRow.label
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                color: StatisticsStyle.neutralText(Tokens.dark)
            }
            Text {
                objectName: "growthValue"
                textFormat: Text.PlainText
                text: growthRow.valueText
                font.pixelSize: Tokens.fontSizeBody
                font.bold: true
                font.family: Tokens.fontFamily
                color: growthRow.absent ? StatisticsStyle.neutralText(Tokens.dark) : root.accent(growthRow.accent)
            }
        }
    }
}
