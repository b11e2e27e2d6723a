pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Announcement

// "公告": the annual-report card when this year's report is open, one card per announcement and
// "点击加载更多" while a further page may exist; a list on phones, a grid of two or three columns
// on large screens. Pull to refresh, or the refresh button.
AppPage {
    id: root

    required property AnnouncementController controller
    required property RouteContext route

    title: "公告"
    appBar.objectName: "title"
    hasLeadingHandler: true
    onBackPressed: root.controller.goBack()

    actions: [
        UnifiedAppBarButton {
            objectName: "challengeHistory"
            icon: "history"
            iconFamily: "Material Icons"
            tooltip: "挑战记录"
            onPressed: root.controller.openPastActivityRecords()
        },
        UnifiedAppBarButton {
            objectName: "refreshAnnouncements"
            icon: "refresh"
            iconFamily: "Material Icons"
            tooltip: "刷新公告"
            onPressed: root.controller.refresh()
        }
    ]

    readonly property bool empty: root.controller.announcementCount === 0
    readonly property bool grid: Screens.isLargeScreen
    readonly property int columns: Screens.isDesktop ? 3 : 2
    readonly property real margin: Tokens.spacingXLarge
    readonly property real gap: Tokens.spacingLarge
    readonly property real cellWidth: (body.width - 2 * root.margin - (root.columns - 1) * root.gap) / root.columns
    // Grid cells keep the card's 1.4 : 1 proportion as their tallest, and are no taller than the
    // tallest card needs: a wide window must not stretch two lines of text over 400 pixels.
    readonly property real cellHeight: Math.min(root.cellWidth / 1.4, root.tallestCard)
    readonly property real tallestCard: {
        let tallest = 0
        for (let i = 0; i < cards.count; ++i) {
            const card = cards.itemAt(i)
            if (card)
                tallest = Math.max(tallest, card.implicitHeight)
        }
        return tallest
    }

    PageLoading {
        objectName: "announcementsLoading"
        visible: root.controller.isLoadingData && root.empty
        message: "加载中..."
    }

    Column {
        objectName: "emptyState"
        anchors.centerIn: parent
        visible: !root.controller.isLoadingData && root.empty
        spacing: Tokens.spacingMedium
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            radius: width / 2
            color: Tokens.alpha(Tokens.primary, 0.1)
            AppIcon {
                anchors.centerIn: parent
                name: "notifications_off"
                size: Tokens.fontSizeDisplay
                color: Tokens.primary
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无公告"
            textFormat: Text.PlainText
            color: Tokens.text
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.Bold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "最新的消息会显示在这里"
            textFormat: Text.PlainText
            color: Tokens.secondaryText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
        }
    }

    Flickable {
        id: body
        objectName: "announcementList"
        anchors.fill: parent
        visible: !root.empty
        clip: true
        contentWidth: width
        contentHeight: items.implicitHeight + 2 * root.margin
        boundsBehavior: Flickable.DragAndOvershootBounds

        // The cards laid out as a list (not the grid), logged each time that layout is built.
        readonly property string listLayout: body.visible && !root.grid
                                             ? root.controller.showAnnualReport + "/" + root.controller.annualReportYear : ""
        onListLayoutChanged: if (body.listLayout.length > 0) root.controller.logListView()

        Column {
            id: items
            x: root.margin
            y: root.margin
            width: body.width - 2 * root.margin
            spacing: root.gap

            Item {
                id: report
                objectName: "annualReportCard"
                visible: root.controller.showAnnualReport
                width: parent.width
                height: reportRow.implicitHeight + 2 * Tokens.spacingXLarge
                // The red shadow under a red gradient from the top left corner to the bottom right.
                ShadowOf {
                    target: reportFace
                    shadow: ({color: Tokens.alpha(AnnouncementStyle.reportFrom, 0.3), x: 0, y: 6, blur: 16, spread: 0})
                    cornerRadius: Tokens.radiusXLarge
                }
                RoundedClip {
                    id: reportFace
                    anchors.fill: parent
                    radius: Tokens.radiusXLarge
                    DiagonalGradient {
                        anchors.fill: parent
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: AnnouncementStyle.reportFrom }
                            GradientStop { position: 1; color: AnnouncementStyle.reportTo }
                        }
                    }
                }
                Row {
                    id: reportRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: Tokens.spacingXLarge
                    anchors.rightMargin: Tokens.spacingXLarge
                    spacing: Tokens.spacingLarge
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 48
                        height: 48
                        radius: Tokens.radiusMedium
                        color: Tokens.alpha("white", 0.2)
                        AppIcon {
                            anchors.centerIn: parent
                            name: "calendar_month"
                            size: Tokens.fontSizeTitle
                            color: "white"
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: reportRow.width - 48 - arrow.width - 2 * reportRow.spacing
                        spacing: Tokens.spacingTiny
                        Text {
                            objectName: "annualReportTitle"
                            text: root.controller.annualReportYear + "年度报告"
                            textFormat: Text.PlainText
                            color: "white"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeTitle
                            font.weight: Font.Bold
                        }
                        Text {
                            text: "查看你的年度学习数据"
                            textFormat: Text.PlainText
                            color: Tokens.alpha("white", 0.85)
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                        }
                    }
                    AppIcon {
                        id: arrow
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow_forward_ios"
                        size: Tokens.fontSizeTitle
                        color: "white"
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.controller.openAnnualReport()
                }
            }

            Flow {
                objectName: "announcementCards"
                width: parent.width
                spacing: root.gap
                // Every card of the pages shown is made: in a file whose components are bound a
                // ListView makes no header or footer, and the report card and the load-more row
                // scroll with the cards. The pages come ten at a time, each on a tap.
                Repeater {
                    id: cards
                    model: root.controller.rows
                    delegate: AnnouncementCard {
                        id: card
                        required property var announcement
                        required property int index
                        objectName: "announcement" + card.index
                        row: card.announcement
                        width: root.grid ? root.cellWidth : items.width
                        height: root.grid ? root.cellHeight : implicitHeight
                        onOpened: root.controller.navigateToDetail(card.announcement.modelId)
                    }
                }
            }

            Item {
                objectName: "loadMore"
                visible: root.controller.hasMore
                width: parent.width
                height: 48
                LoadingAnimation {
                    anchors.centerIn: parent
                    visible: root.controller.isLoadingData
                    size: 1
                }
                Row {
                    anchors.centerIn: parent
                    visible: !root.controller.isLoadingData
                    spacing: Tokens.spacingTiny
                    Text {
                        objectName: "loadMoreText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "点击加载更多"
                        textFormat: Text.PlainText
                        color: Tokens.primary
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow_downward"
                        size: Tokens.fontSizeBody + 2
                        color: Tokens.primary
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !root.controller.isLoadingData
                    onClicked: root.controller.loadMoreAnnouncements()
                }
            }
        }
    }

    UnifiedSliverRefreshControl {
        visible: body.visible
        flickable: body
        refreshAction: () => new Promise(resolve => root.controller.refresh(resolve))
    }
}
