pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.CheckIn

// "我的挑战": the challenge's status, its days out of the whole with the progress bar, the streak
// and the days left, and a compact row of today's two targets.
AppCardBackground {
    id: root

    required property CheckInController controller
    readonly property var challenge: root.controller.challenge

    signal rulesRequested()
    signal explanationRequested(int type)

    isDarkMode: Tokens.dark
    useGradient: true
    padding: Tokens.spacingMedium

    component Chip: Rectangle {
        id: chip
        required property string text
        required property color tone
        property string icon: ""
        implicitWidth: chipLabel.implicitWidth + 2 * Tokens.spacingSmall
        implicitHeight: chipLabel.implicitHeight + Tokens.spacingTiny
        radius: height / 2
        color: Tokens.alpha(chip.tone, 0.1)
        border.width: 0.5
        border.color: Tokens.alpha(chip.tone, 0.3)
        IconLabel {
            id: chipLabel
            anchors.centerIn: parent
            icon: chip.icon
            spacing: chip.icon !== "" ? Tokens.spacingTiny : 0
            text: chip.text
            font.pixelSize: CheckInStyle.labelSize
            font.bold: true
            font.family: Tokens.fontFamily
            color: chip.tone
        }
    }

    Column {
        width: parent.width
        spacing: Tokens.spacingMedium

        RowLayout {
            width: parent.width
            spacing: Tokens.spacingSmall
            Text {
                text: "我的挑战"
                font.pixelSize: CheckInStyle.headerSize
                font.bold: true
                font.family: Tokens.fontFamily
                color: CheckInStyle.heading(Tokens.dark)
            }
            Chip {
                objectName: "challengeChip"
                text: root.challenge.chipText ?? ""
                tone: root.challenge.chipColor ?? Tokens.primary
            }
            Item { Layout.fillWidth: true }
            IconLabel {
                objectName: "challengeRulesLink"
                icon: "help"
                text: "规则"
                font.pixelSize: CheckInStyle.labelSize
                font.family: Tokens.fontFamily
                color: Tokens.primary
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -Tokens.spacingSmall
                    onClicked: root.rulesRequested()
                }
            }
        }

        RowLayout {
            width: parent.width
            spacing: Tokens.spacingMedium
            Column {
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                spacing: Tokens.spacingSmall
                // The days done and the progress chip beside them while they fit in the column,
                // the chip under them otherwise (a large text size on a phone).
                GridLayout {
                    id: totals
                    readonly property bool oneLine: totalRow.implicitWidth + totals.columnSpacing + progressChip.implicitWidth <= totals.width
                    width: parent.width
                    columns: totals.oneLine ? 2 : 1
                    columnSpacing: Tokens.spacingTiny
                    rowSpacing: Tokens.spacingTiny
                    Row {
                        id: totalRow
                        spacing: Tokens.spacingTiny
                        Text {
                            id: totalText
                            objectName: "challengeTotal"
                            text: root.challenge.total ?? 0
                            font.pixelSize: CheckInStyle.countSize
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: Tokens.primary
                        }
                        Text {
                            objectName: "challengeAll"
                            anchors.baseline: totalText.baseline
                            text: root.challenge.allText ?? ""
                            font.pixelSize: CheckInStyle.targetTextSize
                            font.family: Tokens.fontFamily
                            color: CheckInStyle.faint(Tokens.dark)
                        }
                    }
                    Chip {
                        id: progressChip
                        objectName: "challengeProgress"
                        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                        text: root.challenge.progressText ?? ""
                        tone: Tokens.primary
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 6
                    radius: Tokens.radiusTiny
                    color: Tokens.alpha(Tokens.primary, 0.12)
                    Rectangle {
                        objectName: "challengeBar"
                        width: parent.width * (root.challenge.progress ?? 0)
                        height: parent.height
                        radius: parent.radius
                        color: Tokens.primary
                    }
                }
            }
            LayoutRepeater {
                model: [
                    { label: "连续", value: root.challenge.continuous ?? 0, tone: CheckInStyle.streak, name: "challengeStreak" },
                    { label: "剩余", value: root.challenge.remaining ?? 0, tone: CheckInStyle.remaining, name: "challengeRemaining" }
                ]
                delegate: Column {
                    id: mini
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: Tokens.spacingTiny
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        text: mini.modelData.label
                        font.pixelSize: CheckInStyle.labelSize
                        font.family: Tokens.fontFamily
                        color: CheckInStyle.faint(Tokens.dark)
                    }
                    // The number in bold, then a small "天" on its baseline.
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 2
                        Text {
                            id: miniValue
                            objectName: mini.modelData.name
                            textFormat: Text.PlainText
                            text: mini.modelData.value
                            font.pixelSize: CheckInStyle.headerSize
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: mini.modelData.tone
                        }
                        Text {
                            anchors.baseline: miniValue.baseline
                            text: "天"
                            font.pixelSize: CheckInStyle.legendSize
                            font.family: Tokens.fontFamily
                            color: mini.modelData.tone
                        }
                    }
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: CheckInStyle.divider(Tokens.dark)
        }

        RowLayout {
            width: parent.width
            spacing: Tokens.spacingSmall
            Chip {
                icon: "flag"
                text: "今日任务"
                tone: Tokens.primary
            }
            LayoutRepeater {
                model: root.controller.targets
                delegate: Row {
                    id: inline
                    required property var count
                    required property var inlineText
                    required property var reached
                    required property var type
                    required property int index
                    objectName: "inlineTarget" + inline.index
                    Layout.fillWidth: true
                    spacing: Tokens.spacingTiny
                    Rectangle {
                        visible: inline.index === 1
                        anchors.verticalCenter: parent.verticalCenter
                        width: 1
                        height: 20
                        color: CheckInStyle.divider(Tokens.dark)
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: CheckInStyle.icon(inline.reached ? "check_circle" : (inline.index === 0 ? "translate" : "timer"))
                        size: CheckInStyle.targetTextSize
                        color: inline.reached ? CheckInStyle.done : CheckInStyle.faint(Tokens.dark)
                    }
                    Text {
                        id: inlineCount
                        objectName: "inlineCount" + inline.index
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: inline.count
                        font.pixelSize: CheckInStyle.headerSize
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: inline.reached ? CheckInStyle.done : Tokens.primary
                    }
                    Text {
                        anchors.baseline: inlineCount.baseline
                        textFormat: Text.PlainText
                        text: inline.inlineText
                        font.pixelSize: CheckInStyle.labelSize
                        font.family: Tokens.fontFamily
                        color: CheckInStyle.faint(Tokens.dark)
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: CheckInStyle.icon("info")
                        size: CheckInStyle.labelSize
                        color: CheckInStyle.faint(Tokens.dark)
                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -Tokens.spacingSmall
                            onClicked: root.explanationRequested(inline.type)
                        }
                    }
                }
            }
        }
    }
}
