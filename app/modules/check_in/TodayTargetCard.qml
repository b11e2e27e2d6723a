pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.CheckIn

// "今日目标": today's words and minutes against the activity's daily targets, side by side.
AppCardBackground {
    id: root

    required property CheckInController controller

    signal explanationRequested(int type)

    isDarkMode: Tokens.dark
    useGradient: true
    padding: Tokens.spacingXXLarge

    FontMetrics {
        id: iconFont
        font.family: "Material Icons"
        font.pixelSize: CheckInStyle.headerSize
    }

    Column {
        width: parent.width
        spacing: Tokens.spacingXLarge

        Row {
            spacing: Tokens.spacingMedium
            Rectangle {
                width: 32
                height: 32
                radius: Tokens.radiusSmall
                color: Tokens.alpha(Tokens.primary, 0.1)
                AppIcon {
                    anchors.centerIn: parent
                    name: CheckInStyle.icon("flag")
                    size: Tokens.iconSizeMedium
                    color: Tokens.primary
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "今日目标"
                font.pixelSize: CheckInStyle.headerSize
                font.bold: true
                font.family: Tokens.fontFamily
                color: CheckInStyle.heading(Tokens.dark)
            }
        }

        Row {
            width: parent.width
            Repeater {
                model: root.controller.targets
                delegate: Item {
                    id: item
                    required property var count
                    required property bool reached
                    required property var targetText
                    required property var type
                    required property int index
                    objectName: "targetItem" + item.index
                    width: parent.width / 2
                    height: column.implicitHeight

                    Rectangle {
                        visible: item.index === 1
                        anchors.verticalCenter: parent.verticalCenter
                        width: 1
                        height: 40
                        color: CheckInStyle.divider(Tokens.dark)
                    }
                    Column {
                        id: column
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Tokens.spacingSmall
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 0
                            Text {
                                id: countText
                                objectName: "targetCount" + item.index
                                textFormat: Text.PlainText
                                text: item.count
                                font.pixelSize: CheckInStyle.countSize
                                font.bold: true
                                font.family: Tokens.fontFamily
                                color: item.reached ? CheckInStyle.done : Tokens.primary
                            }
                            Text {
                                objectName: "targetText" + item.index
                                anchors.baseline: countText.baseline
                                textFormat: Text.PlainText
                                text: item.targetText
                                font.pixelSize: CheckInStyle.targetTextSize
                                font.family: Tokens.fontFamily
                                color: CheckInStyle.faint(Tokens.dark)
                            }
                            Item { width: Tokens.spacingTiny; height: 1 }
                            AppIcon {
                                objectName: "targetInfo" + item.index
                                // Stands on the count's baseline with its glyph's own baseline: the
                                // glyph is centred in the icon's square.
                                baselineOffset: (height - iconFont.height) / 2 + iconFont.ascent
                                anchors.baseline: countText.baseline
                                name: CheckInStyle.icon("info")
                                size: CheckInStyle.headerSize
                                color: CheckInStyle.faint(Tokens.dark)
                                MouseArea {
                                    anchors.fill: parent
                                    anchors.margins: -Tokens.spacingSmall
                                    onClicked: root.explanationRequested(item.type)
                                }
                            }
                        }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: Tokens.spacingTiny
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: CheckInStyle.icon(item.reached ? "check_circle" : (item.index === 0 ? "translate" : "timer"))
                                size: CheckInStyle.targetTextSize
                                color: item.reached ? CheckInStyle.done : CheckInStyle.targetIdle(Tokens.dark)
                            }
                            Text {
                                text: item.index === 0 ? "单词学习" : "学习时长"
                                font.pixelSize: CheckInStyle.labelSize
                                font.family: Tokens.fontFamily
                                color: CheckInStyle.label(Tokens.dark)
                            }
                        }
                    }
                }
            }
        }
    }
}
