pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "详细数据": the learning days of the calendar and the 30 days' learning time, two halves split
// by a thin line.
StatisticsCard {
    id: root

    required property var cards

    objectName: "coreCard"
    title: "详细数据"
    icon: "bar_chart"

    Item { implicitHeight: 24 }
    RowLayout {
        Layout.fillWidth: true
        spacing: 0
        LayoutRepeater {
            model: [
                { label: "学习天数", value: root.cards.core.learningDays, icon: "calendar_month", accent: Tokens.primary },
                { label: "", value: "", icon: "", accent: Tokens.primary },
                { label: "总学习时长", value: root.cards.core.duration, icon: "schedule", accent: Tokens.tertiary }
            ]
            delegate: Item {
                id: half
                required property var modelData
                required property int index
                readonly property bool divider: half.index === 1
                Layout.fillWidth: !half.divider
                Layout.preferredWidth: half.divider ? 1 : 1
                implicitHeight: half.divider ? 40 : detail.implicitHeight
                Rectangle {
                    visible: half.divider
                    anchors.centerIn: parent
                    width: 1
                    height: 40
                    color: Tokens.border
                }
                Column {
                    id: detail
                    visible: !half.divider
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 44
                        height: 44
                        radius: width / 2
                        color: Tokens.alpha(half.modelData.accent, 0.1)
                        AppIcon {
                            anchors.centerIn: parent
                            visible: half.modelData.icon !== ""
                            name: half.modelData.icon
                            size: 24
                            color: half.modelData.accent
                        }
                    }
                    Item { width: 1; height: 12 }
                    Text {
                        objectName: "coreValue"
                        anchors.horizontalCenter: parent.horizontalCenter
                        // No wider than its half: at a larger text size a value too wide for it
                        // gives back the enlargement.
                        width: Math.min(implicitWidth, half.width)
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Tokens.fontSizeHeadline
                        text: half.modelData.value
                        textFormat: Text.PlainText
                        font.pixelSize: Tokens.fontSizeHeadline
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: StatisticsStyle.neutralText(Tokens.dark)
                    }
                    Item { width: 1; height: 4 }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        text: half.modelData.label
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                        color: StatisticsStyle.dimText(Tokens.dark)
                    }
                }
            }
        }
    }
}
