pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "学习日历": the last 30 days, newest first, in rows of seven (no weekday columns); a learned
// day is filled in the primary colour, the more words the deeper.
StatisticsCard {
    id: root

    required property var rows // a list model of the weeks, each with the role cells

    objectName: "calendarCard"
    visible: weeks.count > 0
    title: "学习日历"
    icon: "calendar_month"

    Item { implicitHeight: 8 }
    Text {
        text: "最近30天学习记录"
        font.pixelSize: Tokens.fontSizeCaption
        font.family: Tokens.fontFamily
        color: StatisticsStyle.greyText(Tokens.dark)
    }
    Item { implicitHeight: 24 }
    LayoutRepeater {
        id: weeks
        model: root.rows
        delegate: RowLayout {
            id: calendarRow
            required property var cells
            objectName: "calendarRow"
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            spacing: 0
            LayoutRepeater {
                model: calendarRow.cells
                delegate: Item {
                    id: cellBox
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: StatisticsStyle.calendarCell()
                    Rectangle {
                        objectName: "calendarCell"
                        anchors.centerIn: parent
                        width: StatisticsStyle.calendarCell()
                        height: StatisticsStyle.calendarCell()
                        radius: StatisticsStyle.calendarCellRadius()
                        border.width: 1
                        border.color: cellBox.modelData.learned ? Tokens.alpha(Tokens.primary, 0.5) : Tokens.border
                        color: cellBox.modelData.learned ? Tokens.alpha(Tokens.primary, cellBox.modelData.opacity)
                                                         : Tokens.alpha(Tokens.border, 0.5)
                        Text {
                            objectName: "calendarDay"
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: cellBox.modelData.dayText
                            font.pixelSize: Tokens.fontSizeCaption
                            font.bold: cellBox.modelData.learned
                            font.family: Tokens.fontFamily
                            color: cellBox.modelData.learned ? "white" : StatisticsStyle.dimText(Tokens.dark)
                        }
                        ToolTip.visible: hover.hovered || press.held
                        ToolTip.text: cellBox.modelData.tooltip
                        HoverHandler { id: hover }
                        TapHandler {
                            id: press
                            property bool held: false
                            onLongPressed: press.held = true
                            onPressedChanged: if (!press.pressed) press.held = false
                        }
                    }
                }
            }
        }
    }
}
