pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.CheckIn

// The month calendar: the month with its two chevrons, the weekdays from Monday, the grid of
// square cells coloured by status (marks at the top right, the make-up sign at the bottom right)
// and the legend. Days of the neighbouring months are faint and ignore taps. The cells fill the
// width unless the month would then be taller than `maxHeight`: then they shrink until it fits,
// and the month stands centred. They never shrink below the size that keeps a day's number clear
// of its corner marks: on a short window the month keeps that size and the page scrolls to it.
Column {
    id: root

    required property CheckInController controller
    // The most the whole calendar may take in height (the view it is shown in).
    property real maxHeight: Infinity

    readonly property int rows: Math.max(1, Math.ceil(dayCells.count / 7))
    readonly property real gap: 3
    // Everything but the grid: the month line, the weekdays, the legend and the gaps between them.
    readonly property real chromeHeight: monthLine.height + weekdays.height + 2 * CheckInStyle.calendarRowGap
                                         + CheckInStyle.legendGap + legend.height
    readonly property real widthCell: Math.max(0, (root.width - 6 * root.gap) / 7)
    readonly property real cell: Math.min(root.widthCell,
                                          Math.max(CheckInStyle.smallestDayCell,
                                                   (root.maxHeight - root.chromeHeight - (root.rows - 1) * root.gap) / root.rows))
    readonly property real monthWidth: 7 * root.cell + 6 * root.gap
    readonly property real monthX: (root.width - root.monthWidth) / 2

    spacing: 0

    Item {
        id: monthLine
        x: root.monthX
        width: root.monthWidth
        height: Math.max(monthTitle.implicitHeight, Tokens.iconSizeMedium)
        AppIcon {
            objectName: "previousMonth"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            name: CheckInStyle.icon("prev")
            size: Tokens.iconSizeMedium
            color: CheckInStyle.chevron(Tokens.dark)
            MouseArea {
                anchors.fill: parent
                anchors.margins: -Tokens.spacingMedium
                onClicked: root.controller.previousMonth()
            }
        }
        Text {
            id: monthTitle
            objectName: "monthTitle"
            anchors.centerIn: parent
            text: root.controller.monthTitle
            font.pixelSize: CheckInStyle.monthTitleSize
            font.bold: true
            font.family: Tokens.fontFamily
            color: CheckInStyle.monthTitle(Tokens.dark)
        }
        AppIcon {
            objectName: "nextMonth"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: CheckInStyle.icon("forward")
            size: Tokens.iconSizeMedium
            color: CheckInStyle.chevron(Tokens.dark)
            MouseArea {
                anchors.fill: parent
                anchors.margins: -Tokens.spacingMedium
                onClicked: root.controller.nextMonth()
            }
        }
    }

    Item { width: 1; height: CheckInStyle.calendarRowGap }

    Row {
        id: weekdays
        objectName: "weekdayRow"
        x: root.monthX
        width: root.monthWidth
        spacing: root.gap
        Repeater {
            model: ["一", "二", "三", "四", "五", "六", "日"]
            delegate: Text {
                id: weekday
                required property string modelData
                width: root.cell
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: weekday.modelData
                font.pixelSize: CheckInStyle.labelSize
                font.weight: Font.Medium
                font.family: Tokens.fontFamily
                color: CheckInStyle.weekday(Tokens.dark)
            }
        }
    }

    Item { width: 1; height: CheckInStyle.calendarRowGap }

    Grid {
        id: grid
        objectName: "calendarGrid"
        x: root.monthX
        columns: 7
        spacing: root.gap

        Repeater {
            id: dayCells
            model: root.controller.calendarCells
            delegate: Rectangle {
                id: day
                required property var canMakeUp
                required property var date
                required property var day
                required property var inMonth
                required property var isMakeUp
                required property var isToday
                required property var row
                required property int index
                readonly property var look: CheckInStyle.dayCell(day.row.status, day.inMonth, day.isToday,
                                                                 day.isMakeUp, Tokens.dark)
                objectName: "day_" + day.date
                width: root.cell
                height: root.cell
                radius: CheckInStyle.cellRadius
                color: day.look.fill
                border.width: day.inMonth ? 1.5 : 0
                border.color: day.look.border

                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: day.day
                    font.pixelSize: CheckInStyle.dayNumberSize
                    font.weight: day.isToday ? Font.Bold : Font.Medium
                    font.family: Tokens.fontFamily
                    color: day.look.number
                }
                AppIcon {
                    objectName: "mark"
                    visible: day.look.mark !== ""
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.topMargin: 2
                    anchors.rightMargin: 2
                    name: CheckInStyle.icon(day.look.mark)
                    size: CheckInStyle.markSize
                    color: day.look.border
                }
                AppIcon {
                    objectName: "makeUpSign"
                    visible: day.canMakeUp
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    anchors.bottomMargin: 2
                    anchors.rightMargin: 2
                    name: CheckInStyle.icon("add_circle_outline")
                    size: CheckInStyle.markSize
                    color: CheckInStyle.makeUpMark
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: day.inMonth
                    onClicked: root.controller.tapDay(day.index)
                }
            }
        }
    }

    Item { width: 1; height: CheckInStyle.legendGap }

    // Items 12 apart across a line and 6 between lines: the line gap is the flow's spacing, the
    // rest of the gap across is each item's own right padding.
    Flow {
        id: legend
        objectName: "calendarLegend"
        width: parent.width
        spacing: CheckInStyle.legendLineGap
        Repeater {
            model: CheckInStyle.legend(Tokens.dark)
            delegate: Row {
                id: legendItem
                required property var modelData
                rightPadding: CheckInStyle.legendItemGap - CheckInStyle.legendLineGap
                spacing: Tokens.spacingTiny
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    radius: CheckInStyle.swatchRadius
                    color: legendItem.modelData.fill
                    border.width: 1
                    border.color: legendItem.modelData.border
                }
                Text {
                    textFormat: Text.PlainText
                    text: legendItem.modelData.label
                    font.pixelSize: CheckInStyle.legendSize
                    font.family: Tokens.fontFamily
                    color: CheckInStyle.weekday(Tokens.dark)
                }
            }
        }
    }
}
