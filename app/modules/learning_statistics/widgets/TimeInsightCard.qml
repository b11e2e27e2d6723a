pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "时间洞察": the most active slot and the calendar days by their length.
StatisticsCard {
    id: root

    required property var cards
    required property var buckets // a list model of the duration buckets

    objectName: "insightCard"
    title: "时间洞察"
    icon: "schedule"

    Item { implicitHeight: 12 }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        AppIcon {
            name: "flash_on"
            size: 18
            color: Tokens.secondary
        }
        Text {
            objectName: "mostActiveSlot"
            Layout.fillWidth: true
            text: root.cards.insight.mostActive
            textFormat: Text.PlainText
            // Wraps at a large text size on a phone.
            wrapMode: Text.Wrap
            font.pixelSize: Tokens.fontSizeBody
            font.weight: Font.DemiBold
            font.family: Tokens.fontFamily
            color: StatisticsStyle.neutralText(Tokens.dark)
        }
    }
    Item { implicitHeight: 12 }
    LayoutRepeater {
        model: root.buckets
        delegate: ColumnLayout {
            id: bucket
            required property string label
            required property string daysText
            required property real fraction
            required property string accent
            required property int index
            objectName: "bucketRow"
            Layout.fillWidth: true
            Layout.bottomMargin: bucket.index < 2 ? 8 : 0
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: bucket.label
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                    color: StatisticsStyle.neutralText(Tokens.dark)
                }
                Text {
                    objectName: "bucketDays"
                    textFormat: Text.PlainText
                    text: bucket.daysText
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                    color: StatisticsStyle.neutralText(Tokens.dark)
                }
            }
            StatisticsBar {
                objectName: "bucketBar"
                Layout.fillWidth: true
                fraction: bucket.fraction
                accent: root.accent(bucket.accent)
            }
        }
    }
}
