pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.CheckIn

// "挑战记录": one card per challenge in the order received, with pull to refresh; the loading
// view while nothing is held, then the list, the error with "重试", or the empty state.
AppPage {
    id: root

    required property PastActivityRecordsController controller
    required property RouteContext route

    title: "挑战记录"
    appBar.objectName: "title"
    hasLeadingHandler: true
    onBackPressed: root.controller.goBack()

    actions: [
        UnifiedAppBarButton {
            objectName: "refreshRecords"
            icon: CheckInStyle.icon("refresh")
            iconFamily: "Material Icons"
            tooltip: "刷新记录"
            onPressed: root.controller.refresh()
        }
    ]

    readonly property bool hasRecords: list.count > 0

    PageLoading {
        objectName: "recordsLoading"
        visible: root.controller.loadingRecords && !root.hasRecords
        message: "加载中..."
    }

    // The cards scroll through the list's margin of 20 and are cut at the page's edge under the
    // bar, never drawn over it.
    ListView {
        id: list
        objectName: "recordsList"
        anchors.fill: parent
        clip: true
        bottomMargin: Tokens.spacingXLarge
        visible: root.hasRecords
        spacing: Tokens.spacingLarge
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: root.controller.records
        delegate: AppCardBackground {
            id: card
            required property var chipColor
            required property var chipText
            required property var continuousText
            required property var dateRange
            required property var partText
            required property var totalText
            required property var typeText
            required property var row
            required property int index
            objectName: "record" + card.index
            x: Tokens.spacingXLarge
            width: list.width - 2 * Tokens.spacingXLarge
            isDarkMode: Tokens.dark
            useGradient: false
            margin: 0
            padding: Tokens.spacingLarge

            Column {
                width: parent.width
                spacing: Tokens.spacingMedium
                // The name takes the width the chip leaves and wraps there; it is never cut.
                Item {
                    width: parent.width
                    height: Math.max(nameText.implicitHeight, chip.height)
                    Text {
                        id: nameText
                        objectName: "recordName"
                        anchors.left: parent.left
                        anchors.right: chip.left
                        anchors.rightMargin: Tokens.spacingSmall
                        text: card.row.name
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: CheckInStyle.headerSize
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: CheckInStyle.heading(Tokens.dark)
                    }
                    Rectangle {
                        id: chip
                        objectName: "recordChip"
                        anchors.right: parent.right
                        width: chipText.implicitWidth + 2 * Tokens.spacingMedium
                        height: chipText.implicitHeight + Tokens.spacingTiny
                        radius: height / 2
                        color: Tokens.alpha(card.chipColor, 0.12)
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: card.chipText
                            font.pixelSize: CheckInStyle.labelSize
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: card.chipColor
                        }
                    }
                }
                Text {
                    objectName: "recordDates"
                    textFormat: Text.PlainText
                    text: card.dateRange
                    font.pixelSize: CheckInStyle.labelSize
                    font.family: Tokens.fontFamily
                    color: CheckInStyle.faint(Tokens.dark)
                }
                // Side by side at their own widths; a detail too long for what the card leaves
                // wraps inside it.
                RowLayout {
                    width: parent.width
                    spacing: Tokens.spacingXLarge
                    IconLabel {
                        objectName: "recordType"
                        Layout.fillWidth: true
                        Layout.preferredWidth: naturalWidth
                        Layout.maximumWidth: naturalWidth
                        widthIsSet: true
                        wrapMode: Text.Wrap
                        icon: "category"
                        text: card.typeText
                        textFormat: Text.PlainText
                        font.pixelSize: CheckInStyle.labelSize
                        font.family: Tokens.fontFamily
                        color: CheckInStyle.faint(Tokens.dark)
                    }
                    IconLabel {
                        objectName: "recordPart"
                        Layout.fillWidth: true
                        Layout.preferredWidth: naturalWidth
                        Layout.maximumWidth: naturalWidth
                        widthIsSet: true
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        icon: "person"
                        text: card.partText
                        font.pixelSize: CheckInStyle.labelSize
                        font.family: Tokens.fontFamily
                        color: CheckInStyle.faint(Tokens.dark)
                    }
                    Item { Layout.fillWidth: true }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: CheckInStyle.divider(Tokens.dark)
                }
                Row {
                    id: stats
                    width: parent.width
                    Repeater {
                        model: [
                            { label: "累计打卡", value: card.totalText, icon: "event_available", tone: CheckInStyle.remaining },
                            { label: "连续打卡", value: card.continuousText, icon: "fire", tone: CheckInStyle.streak }
                        ]
                        delegate: Row {
                            id: stat
                            required property var modelData
                            width: stats.width / 2
                            spacing: Tokens.spacingSmall
                            Rectangle {
                                width: 32
                                height: 32
                                radius: Tokens.radiusSmall
                                color: Tokens.alpha(stat.modelData.tone, 0.12)
                                AppIcon {
                                    anchors.centerIn: parent
                                    name: CheckInStyle.icon(stat.modelData.icon)
                                    size: CheckInStyle.targetTextSize
                                    color: stat.modelData.tone
                                }
                            }
                            Column {
                                Text {
                                    textFormat: Text.PlainText
                                    text: stat.modelData.label
                                    font.pixelSize: CheckInStyle.legendSize
                                    font.family: Tokens.fontFamily
                                    color: CheckInStyle.faint(Tokens.dark)
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    text: stat.modelData.value
                                    font.pixelSize: CheckInStyle.targetTextSize
                                    font.bold: true
                                    font.family: Tokens.fontFamily
                                    color: CheckInStyle.heading(Tokens.dark)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    UnifiedSliverRefreshControl {
        visible: list.visible
        flickable: list
        restingTopMargin: Tokens.spacingXLarge
        refreshAction: () => new Promise(resolve => root.controller.refresh(resolve))
    }

    Column {
        objectName: "recordsError"
        anchors.centerIn: parent
        width: parent.width - 2 * Tokens.spacingXLarge
        visible: !root.hasRecords && !(root.controller.loadingRecords) && root.controller.errorMessage !== ""
        spacing: Tokens.spacingLarge
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: CheckInStyle.icon("error")
            size: Tokens.stateGlyphLarge
            color: Tokens.error
        }
        Text {
            objectName: "recordsErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.controller.errorMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: CheckInStyle.targetTextSize
            font.family: Tokens.fontFamily
            color: CheckInStyle.label(Tokens.dark)
        }
        DialogPrimaryButton {
            objectName: "recordsRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            text: "重试"
            onPressed: root.controller.retry()
        }
    }

    Column {
        objectName: "recordsEmpty"
        anchors.centerIn: parent
        visible: !root.hasRecords && !(root.controller.loadingRecords) && root.controller.errorMessage === ""
        spacing: Tokens.spacingMedium
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88
            height: 88
            radius: width / 2
            color: Tokens.alpha(Tokens.primary, 0.1)
            AppIcon {
                anchors.centerIn: parent
                name: CheckInStyle.icon("history")
                size: Tokens.stateGlyphSmall
                color: Tokens.primary
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无挑战记录"
            font.pixelSize: CheckInStyle.headerSize
            font.bold: true
            font.family: Tokens.fontFamily
            color: CheckInStyle.heading(Tokens.dark)
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "参与过的挑战会显示在这里"
            font.pixelSize: CheckInStyle.labelSize
            font.family: Tokens.fontFamily
            color: CheckInStyle.faint(Tokens.dark)
        }
    }
}
