pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "时段分布": one bar per time slot in the order given, coloured by the slot's label.
StatisticsCard {
    id: root

    required property var slots

    objectName: "timeSlotCard"
    visible: root.slots.length > 0
    title: "时段分布"
    icon: "schedule"

    // The labels' column: 90 wide, or as wide as the longest label, so no label is cut.
    TextMetrics {
        id: labelMetrics
        font.pixelSize: Tokens.fontSizeBody
        font.weight: Font.Medium
        font.family: Tokens.fontFamily
        text: root.slots.reduce((longest, s) => String(s.label).length > longest.length ? String(s.label) : longest, "")
    }

    Item { implicitHeight: 24 }
    LayoutRepeater {
        model: root.slots
        delegate: RowLayout {
            id: slot
            required property var modelData
            objectName: "timeSlotRow"
            Layout.fillWidth: true
            Layout.bottomMargin: 12
            spacing: 0
            Text {
                Layout.preferredWidth: Math.max(90, Math.ceil(labelMetrics.advanceWidth) + 2)
                text: slot.modelData.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.Medium
                font.family: Tokens.fontFamily
                color: StatisticsStyle.dimText(Tokens.dark)
            }
            Item { Layout.preferredWidth: 8 }
            StatisticsBar {
                objectName: "timeSlotBar"
                Layout.fillWidth: true
                fraction: slot.modelData.fraction
                accent: slot.modelData.color
                fadeTo: Tokens.alpha(slot.modelData.color, 0.7)
                track: StatisticsStyle.slotTrack(Tokens.dark)
            }
            Item { Layout.preferredWidth: 12 }
            Column {
                Layout.preferredWidth: 80
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    text: slot.modelData.wordsText
                    font.pixelSize: Tokens.fontSizeCaption
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: StatisticsStyle.neutralText(Tokens.dark)
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    text: slot.modelData.percentText
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                    color: slot.modelData.color
                }
            }
        }
    }
}
