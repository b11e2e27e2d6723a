pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// The recent days as vertical bars, one per day with its count above and its date label below.
// A tap opens the day's details; a long press widens the bar and shows a small tooltip beside the
// finger until 100 ms after release; the tooltip stands in the window's overlay, so no scroll view
// around the chart cuts it. Geometry and labels come from SevenDayChartModel.
Item {
    id: root

    property var days: []
    // The day whose details are asked for (a tap).
    signal dayTapped(var day)

    implicitHeight: width / chart.aspectRatio

    // The window's overlay, over every page and scroll view; null outside a window.
    readonly property var overlay: root.Overlay.overlay

    SevenDayChartModel {
        id: chart
        days: root.days
        chartHeight: root.height
    }

    Component.onDestruction: chart.removeTooltip()

    Row {
        id: columns
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: chart.bars.length > 0 ? Math.max(0, (root.width - chart.bars.length * chart.columnWidth) / chart.bars.length) : 0

        Repeater {
            model: chart.barRows

            delegate: Item {
                id: day

                required property var row
                required property int index
                // A label may take the day's share of the row, short of its neighbours': at a
                // larger text size a date or count too wide for it gives back the enlargement.
                readonly property real labelRoom: chart.columnWidth + columns.spacing - 2

                width: chart.columnWidth
                height: dayColumn.implicitHeight

                Column {
                    id: dayColumn
                    width: parent.width
                    spacing: Tokens.spacingTiny

                    Item {
                        width: parent.width
                        height: chart.barAreaHeight + countLabel.height + Tokens.spacingTiny

                        Text {
                            id: countLabel
                            objectName: "barCount"
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: track.top
                            anchors.bottomMargin: Tokens.spacingTiny
                            width: Math.min(implicitWidth, day.labelRoom)
                            horizontalAlignment: Text.AlignHCenter
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Tokens.fontSizeMicro
                            visible: day.row.showCount
                            textFormat: Text.PlainText
                            text: day.row.wordCount
                            font.pixelSize: Tokens.fontSizeMicro
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: Tokens.text
                        }
                        Rectangle {
                            id: track
                            anchors.bottom: parent.bottom
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: day.row.barWidth
                            height: chart.barAreaHeight
                            radius: chart.cornerRadius
                            color: Tokens.alpha(Tokens.text, 0.05)
                        }
                        // The pressed bar's shadow in the primary colour, under the bar.
                        Item {
                            id: barBox
                            anchors.bottom: parent.bottom
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: day.row.barWidth
                            height: day.row.barHeight
                        }
                        ShadowOf {
                            objectName: "barShadow"
                            target: barBox
                            visible: day.row.pressed && day.row.hasLearned && barBox.height > 0
                            shadow: ({color: Tokens.alpha(Tokens.primary, 0.4), x: 0, y: 2, blur: 8, spread: 0})
                            cornerRadius: chart.cornerRadius
                        }
                        // Made anew each time this item enters a window: see KitIcon.qml.
                        Repeater {
                            model: root.Window.window ? 1 : 0
                            Shape {
                                id: barShape
                                objectName: "bar"
                                // The repeater takes it out of its parent first when the window goes.
                                anchors.bottom: parent ? parent.bottom : undefined
                                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                                width: day.row.barWidth
                                height: day.row.barHeight
                                visible: height > 0

                                readonly property real r: Math.min(chart.cornerRadius, width / 2, height)
                                readonly property color bottomColor: day.row.hasLearned
                                    ? Tokens.alpha(Tokens.primary, day.row.pressed ? 0.9 : 1)
                                    : Tokens.alpha(StatisticsStyle.unlearnedBar(), 0.3)
                                readonly property color topColor: day.row.hasLearned
                                    ? Tokens.alpha(Tokens.secondary, day.row.pressed ? 0.9 : 1)
                                    : Tokens.alpha(StatisticsStyle.unlearnedBar(), 0.2)

                                ShapeClipping {}
                                ShapePath {
                                    id: barPath
                                    strokeWidth: -1
                                    fillGradient: LinearGradient {
                                        x1: 0; y1: 0
                                        x2: 0; y2: day.row.barHeight
                                        GradientStop { position: 0; color: barShape.topColor }
                                        GradientStop { position: 1; color: barShape.bottomColor }
                                    }
                                    startX: 0
                                    startY: day.row.barHeight
                                    PathLine { x: 0; y: barShape.r }
                                    PathArc {
                                        x: barShape.r; y: 0
                                        radiusX: barShape.r; radiusY: radiusX
                                    }
                                    PathLine { x: day.row.barWidth - barShape.r; y: 0 }
                                    PathArc {
                                        x: day.row.barWidth; y: barShape.r
                                        radiusX: barShape.r; radiusY: radiusX
                                    }
                                    PathLine { x: day.row.barWidth; y: day.row.barHeight }
                                    PathLine { x: 0; y: day.row.barHeight }
                                }
                            }
                        }
                    }
                    Text {
                        objectName: "barLabel"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, day.labelRoom)
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Tokens.fontSizeMicro
                        textFormat: Text.PlainText
                        text: day.row.label
                        font.pixelSize: Tokens.fontSizeMicro
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                }
                // The whole day takes the tap and the long press: the count, the bar and the date.
                MouseArea {
                    id: dayArea
                    // Where the press began: the tooltip stands there, wherever the finger
                    // has drifted by the time the hold fires.
                    property point pressPoint
                    anchors.fill: parent
                    pressAndHoldInterval: Tokens.durationLong
                    onPressed: mouse => dayArea.pressPoint = Qt.point(mouse.x, mouse.y)
                    onClicked: root.dayTapped(day.row)
                    onPressAndHold: {
                        // Without a window (and so an overlay) there is nowhere to show it.
                        if (!root.overlay)
                            return
                        const point = dayArea.mapToItem(root.overlay, dayArea.pressPoint.x, dayArea.pressPoint.y)
                        chart.pressDay(day.index, point.x, point.y)
                    }
                    onReleased: chart.release()
                    onCanceled: chart.release()
                }
            }
        }
    }

    // The long press's tooltip: the day, its words and minutes; a tap removes it. Placed in the
    // overlay's coordinates while it shows, kept in the chart otherwise.
    Item {
        id: tooltipLayer
        parent: chart.tooltipIndex >= 0 && root.overlay ? root.overlay : root
        z: 10
        ShadowOf {
            visible: tooltip.visible
            z: 10
            target: tooltip
            shadow: ({color: Tokens.alpha("black", 0.2), x: 0, y: 2, blur: 8, spread: 0})
            cornerRadius: tooltip.radius
        }
        Rectangle {
            id: tooltip
            objectName: "chartTooltip"
            readonly property var day: chart.tooltipDay
            visible: chart.tooltipIndex >= 0
            x: chart.tooltipX
            y: chart.tooltipY
            z: 10
            width: tooltipText.implicitWidth + 2 * Tokens.spacingMedium
            height: tooltipText.implicitHeight + 2 * Tokens.spacingSmall
            radius: Tokens.radiusSmall
            color: Tokens.alpha(Tokens.dark ? StatisticsStyle.dialogDark() : "white", 0.95)
            border.color: Tokens.alpha(Tokens.primary, 0.3)
            border.width: Tokens.borderWidth

            Column {
                id: tooltipText
                anchors.centerIn: parent
                Text {
                    text: tooltip.day.date || ""
                    font.bold: true
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                    color: StatisticsStyle.dialogText(Tokens.dark)
                }
                Item { width: 1; height: Tokens.spacingTiny }
                Text {
                    text: "学习: " + (tooltip.day.wordCount || 0) + " 词"
                    font.pixelSize: Tokens.fontSizeTiny
                    font.family: Tokens.fontFamily
                    color: StatisticsStyle.tooltipText(Tokens.dark)
                }
                Text {
                    text: "时长: " + (tooltip.day.durationMinutes || 0) + " 分钟"
                    font.pixelSize: Tokens.fontSizeTiny
                    font.family: Tokens.fontFamily
                    color: StatisticsStyle.tooltipText(Tokens.dark)
                }
            }
            TapHandler { onTapped: chart.removeTooltip() }
        }
    }
}
