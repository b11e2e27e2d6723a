pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "时段分布": one bar per time slot in the order given, coloured by the slot's label.
StatisticsCard {
    id: root

    required property var slots // a list model of the slots

    objectName: "timeSlotCard"
    visible: slotRows.count > 0
    title: "时段分布"
    icon: "access_time_filled"

    Item { implicitHeight: 24 }
    LayoutRepeater {
        id: slotRows
        model: root.slots
        delegate: RowLayout {
            id: slot
            required property string label
            required property color color
            required property real fraction
            required property string wordsText
            required property string percentText
            objectName: "timeSlotRow"
            Layout.fillWidth: true
            Layout.bottomMargin: 12
            spacing: 0
            // The labels' column is 90 wide; a longer label (at a large text size) wraps in it
            // and the row grows with its lines.
            Text {
                objectName: "timeSlotLabel"
                Layout.preferredWidth: 90
                Layout.maximumWidth: 90
                text: slot.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeLabel
                font.weight: Font.Medium
                font.family: Tokens.fontFamily
                color: StatisticsStyle.dimText(Tokens.dark)
            }
            Item { Layout.preferredWidth: 8 }
            StatisticsBar {
                objectName: "timeSlotBar"
                Layout.fillWidth: true
                fraction: slot.fraction
                accent: slot.color
                fadeTo: Tokens.alpha(slot.color, 0.7)
                track: StatisticsStyle.slotTrack(Tokens.dark)
            }
            Item { Layout.preferredWidth: 12 }
            // A layout, not a Column: a row made with its model already filled never saw a
            // Column's height and let the two lines hang below it.
            ColumnLayout {
                Layout.preferredWidth: 80
                Layout.fillWidth: false
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    text: slot.wordsText
                    font.pixelSize: Tokens.fontSizeCaption
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: StatisticsStyle.neutralText(Tokens.dark)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    textFormat: Text.PlainText
                    text: slot.percentText
                    font.pixelSize: Tokens.fontSizeMicro
                    font.family: Tokens.fontFamily
                    color: slot.color
                }
            }
        }
    }
}
