pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.HelpFeedback

// "反馈进度": the overview of pending, processing and completed submissions, then the user's
// submissions, each with its status badge, its time, its text and the staff's reply. Pull to
// refresh.
AppPage {
    id: root

    required property FeedbackController controller
    required property RouteContext route

    title: "反馈进度"
    appBar.objectName: "title"

    readonly property real margin: Tokens.spacingXLarge

    AppBackground {
        anchors.fill: parent
    }

    Flickable {
        id: body
        objectName: "progressList"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: Math.max(column.implicitHeight + 2 * root.margin, height + 1)
        boundsBehavior: Flickable.DragAndOvershootBounds

        Column {
            id: column
            x: root.margin
            y: root.margin
            width: body.width - 2 * root.margin
            spacing: Tokens.spacingXLarge

            Rectangle {
                objectName: "overviewCard"
                width: parent.width
                height: overview.implicitHeight + 2 * Tokens.spacingXLarge
                radius: Tokens.radiusXLarge
                color: Tokens.card
                Column {
                    id: overview
                    x: Tokens.spacingXLarge
                    y: Tokens.spacingXLarge
                    width: parent.width - 2 * Tokens.spacingXLarge
                    spacing: Tokens.spacingLarge
                    Row {
                        spacing: Tokens.spacingSmall
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "bar_chart"
                            size: Tokens.fontSizeMedium
                            color: Tokens.primary
                        }
                        Text {
                            text: "数据概览"
                            textFormat: Text.PlainText
                            color: Tokens.text
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeMedium
                            font.weight: Font.Bold
                        }
                    }
                    Row {
                        width: parent.width
                        Repeater {
                            model: [
                                { caption: "待处理", count: root.controller.pendingCount, tone: HelpStyle.pendingCount, name: "pending" },
                                { caption: "处理中", count: root.controller.processingCount, tone: HelpStyle.processingCount, name: "processing" },
                                { caption: "已完成", count: root.controller.completedCount, tone: HelpStyle.completedCount, name: "completed" }
                            ]
                            delegate: Item {
                                id: counter
                                required property var modelData
                                required property int index
                                width: overview.width / 3
                                height: counterColumn.implicitHeight
                                Rectangle {
                                    visible: counter.index > 0
                                    width: 1
                                    height: parent.height
                                    color: Tokens.alpha(Tokens.border, 0.6)
                                }
                                Column {
                                    id: counterColumn
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    spacing: Tokens.spacingTiny
                                    Text {
                                        objectName: counter.modelData.name + "Count"
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: counter.modelData.count
                                        textFormat: Text.PlainText
                                        color: counter.modelData.tone
                                        font.family: Tokens.fontFamily
                                        font.pixelSize: HelpStyle.countSize
                                        font.weight: Font.Bold
                                    }
                                    Text {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: counter.modelData.caption
                                        textFormat: Text.PlainText
                                        color: Tokens.secondaryText
                                        font.family: Tokens.fontFamily
                                        font.pixelSize: Tokens.fontSizeSmall
                                    }
                                }
                            }
                        }
                    }
                }
            }

            LoadingAnimation {
                objectName: "progressLoading"
                visible: root.controller.isLoading
                anchors.horizontalCenter: parent.horizontalCenter
                size: 1
            }

            Column {
                objectName: "progressEmpty"
                visible: !root.controller.isLoading && progressRows.count === 0
                width: parent.width
                topPadding: Tokens.spacingXXLarge
                spacing: Tokens.spacingMedium
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 80
                    height: 80
                    radius: Tokens.radiusPill
                    color: Tokens.alpha(Tokens.primary, 0.08)
                    AppIcon {
                        anchors.centerIn: parent
                        name: "inbox"
                        size: Tokens.fontSizeDisplay
                        color: Tokens.primary
                    }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "暂无反馈记录"
                    textFormat: Text.PlainText
                    color: Tokens.text
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.DemiBold
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "您提交的反馈将会显示在这里"
                    textFormat: Text.PlainText
                    color: Tokens.secondaryText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                }
            }

            Column {
                objectName: "progressEntries"
                visible: !root.controller.isLoading && progressRows.count > 0
                width: parent.width
                spacing: Tokens.spacingMedium
                FeedbackSectionLabel { text: "反馈记录"; tone: Tokens.secondary }
                Repeater {
                    id: progressRows
                    model: root.controller.rows
                    delegate: Rectangle {
                        id: entry
                        required property color statusColor
                        required property string statusText
                        required property string time
                        required property string content
                        required property string adminReply
                        required property int index
                        objectName: "entry" + entry.index
                        width: parent.width
                        height: entryColumn.implicitHeight + 2 * Tokens.spacingLarge
                        radius: Tokens.radiusLarge
                        color: Tokens.card
                        Column {
                            id: entryColumn
                            x: Tokens.spacingLarge
                            y: Tokens.spacingLarge
                            width: parent.width - 2 * Tokens.spacingLarge
                            spacing: Tokens.spacingMedium
                            Item {
                                width: parent.width
                                height: badge.height
                                Rectangle {
                                    id: badge
                                    width: badgeText.implicitWidth + 2 * Tokens.spacingMedium
                                    height: badgeText.implicitHeight + Tokens.spacingSmall
                                    radius: Tokens.radiusPill
                                    color: Tokens.alpha(entry.statusColor, 0.1)
                                    border.color: Tokens.alpha(entry.statusColor, 0.2)
                                    border.width: Tokens.borderWidth
                                    Text {
                                        id: badgeText
                                        objectName: "entryStatus"
                                        anchors.centerIn: parent
                                        text: entry.statusText
                                        textFormat: Text.PlainText
                                        color: entry.statusColor
                                        font.family: Tokens.fontFamily
                                        font.pixelSize: Tokens.fontSizeSmall
                                        font.weight: Font.DemiBold
                                    }
                                }
                                Text {
                                    objectName: "entryTime"
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: entry.time
                                    textFormat: Text.PlainText
                                    color: Tokens.secondaryText
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeSmall
                                }
                            }
                            Text {
                                objectName: "entryContent"
                                width: parent.width
                                text: entry.content
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: Tokens.text
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                lineHeight: 1.4
                            }
                            Rectangle {
                                objectName: "entryReply"
                                visible: entry.adminReply !== ""
                                width: parent.width
                                height: visible ? replyColumn.implicitHeight + 2 * Tokens.spacingMedium : 0
                                radius: Tokens.radiusMedium
                                color: Tokens.alpha(HelpStyle.reply, 0.08)
                                Column {
                                    id: replyColumn
                                    x: Tokens.spacingMedium
                                    y: Tokens.spacingMedium
                                    width: parent.width - 2 * Tokens.spacingMedium
                                    spacing: Tokens.spacingTiny
                                    Row {
                                        spacing: Tokens.spacingSmall
                                        AppIcon {
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: "support_agent"
                                            size: Tokens.fontSizeBody
                                            color: HelpStyle.reply
                                        }
                                        Text {
                                            text: "管理员回复"
                                            textFormat: Text.PlainText
                                            color: HelpStyle.reply
                                            font.family: Tokens.fontFamily
                                            font.pixelSize: Tokens.fontSizeBody
                                            font.weight: Font.Bold
                                        }
                                    }
                                    Text {
                                        objectName: "entryReplyText"
                                        width: parent.width
                                        text: entry.adminReply
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        color: HelpStyle.reply
                                        font.family: Tokens.fontFamily
                                        font.pixelSize: Tokens.fontSizeBody
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    UnifiedSliverRefreshControl {
        flickable: body
        refreshAction: () => new Promise(resolve => root.controller.refresh(resolve))
    }
}
