pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "目标完成度": today's and this week's words and minutes against the fixed targets.
StatisticsCard {
    id: root

    required property var rows // a list model of the goal rows

    objectName: "goalCard"
    title: "目标完成度"
    icon: "track_changes"

    Item { implicitHeight: 16 }
    LayoutRepeater {
        model: root.rows
        delegate: ColumnLayout {
            id: goalRow
            required property string label
            required property string valueText
            required property real fraction
            required property string accent
            required property int index
            readonly property color tone: root.accent(goalRow.accent)
            objectName: "goalRow"
            Layout.fillWidth: true
            Layout.bottomMargin: goalRow.index === 1 ? 16 : goalRow.index === 3 ? 0 : 12
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: goalRow.label
                    font.pixelSize: Tokens.fontSizeLabel
                    font.family: Tokens.fontFamily
                    color: StatisticsStyle.neutralText(Tokens.dark)
                }
                Text {
                    objectName: "goalValue"
                    textFormat: Text.PlainText
                    text: goalRow.valueText
                    font.pixelSize: Tokens.fontSizeLabel
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                    color: StatisticsStyle.neutralText(Tokens.dark)
                }
            }
            StatisticsBar {
                objectName: "goalBar"
                Layout.fillWidth: true
                fraction: goalRow.fraction
                accent: goalRow.tone
            }
        }
    }
}
