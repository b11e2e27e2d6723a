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
    readonly property real innerWidth: listView.width - 2 * root.margin
    readonly property real cellWidth: (root.innerWidth - (root.columns - 1) * root.gap) / root.columns
    // Grid cells keep the card's 1.4 : 1 proportion as their tallest, and are no taller than the
    // fullest card needs (two lines of title, two of summary): a wide window must not stretch two
    // lines of text over 400 pixels.
    readonly property real cellHeight: Math.min(root.cellWidth / 1.4, fullestCard.implicitHeight)
    // The view in use, which the pull-to-refresh control follows.
    readonly property Flickable view: root.grid ? gridView : listView
    // Above the first card: the page's margin, and the report card with 16 under it when shown.
    readonly property real headRoom: root.margin + (root.controller.showAnnualReport ? listReport.height + root.gap : 0)
    // A view resting at its top stays at its top when the room above its first card changes (a
    // report card that arrives after the cards shows above them, not out of sight).
    property real restingRoom: root.margin
    onHeadRoomChanged: {
        const views = [listView, gridView]
        const atTop = views.map(view => view.contentY <= view.originY - root.restingRoom + 0.5)
        root.restingRoom = root.headRoom
        Qt.callLater(() => {
            for (let i = 0; i < views.length; ++i)
                if (atTop[i])
                    views[i].contentY = views[i].originY - views[i].topMargin
        })
    }

    // Measures the fullest card a cell must hold; never seen (hidden by opacity, so its layout
    // still measures) and never tapped.
    AnnouncementCard {
        id: fullestCard
        opacity: 0
        enabled: false
        width: root.cellWidth
        row: ({title: "公告\n公告", summary: "公告\n公告", time: "2026-01-01 00:00", unread: true})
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

    // Phones and portrait windows: one column of cards, each made as it scrolls into view. The
    // report card and the load-more row stand in the list's margins and move with the cards (in a
    // file whose components are bound a list makes no header or footer).
    ListView {
        id: listView
        objectName: "announcementList"
        anchors.fill: parent
        visible: !root.empty && !root.grid
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        spacing: root.gap
        model: root.grid ? null : root.controller.rows
        bottomMargin: root.margin + (root.controller.hasMore ? root.gap + listMore.height : 0)
        delegate: AnnouncementCard {
            id: listCard
            required property var announcement
            required property int index
            objectName: "announcement" + listCard.index
            x: root.margin
            width: root.innerWidth
            height: implicitHeight
            row: listCard.announcement
            onOpened: root.controller.navigateToDetail(listCard.announcement.modelId)
        }

        AnnualReportCard {
            id: listReport
            parent: listView.contentItem
            objectName: root.grid ? "" : "annualReportCard"
            x: root.margin
            y: listView.originY - root.gap - height
            width: root.innerWidth
            visible: root.controller.showAnnualReport
            controller: root.controller
        }
        AnnouncementLoadMore {
            id: listMore
            parent: listView.contentItem
            objectName: root.grid ? "" : "loadMore"
            x: root.margin
            y: listView.originY + listView.contentHeight + root.gap
            width: root.innerWidth
            visible: root.controller.hasMore
            controller: root.controller
        }

        // The cards laid out as a list, logged each time that layout is built.
        readonly property string listLayout: listView.visible
                                             ? root.controller.showAnnualReport + "/" + root.controller.annualReportYear : ""
        onListLayoutChanged: if (listView.listLayout.length > 0) root.controller.logListView()
    }

    // Large screens: two or three columns of cells 16 apart, each made as it scrolls into view;
    // the report card above and the load-more row below in the grid's margins.
    GridView {
        id: gridView
        objectName: "announcementGrid"
        anchors.fill: parent
        visible: !root.empty && root.grid
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        // A cell is a card and the gap after it; the last column's gap lies in the right margin,
        // the last row's above the load-more row.
        cellWidth: (gridView.width - 2 * root.margin + root.gap) / root.columns
        cellHeight: root.cellHeight + root.gap
        model: root.grid ? root.controller.rows : null
        bottomMargin: root.controller.hasMore ? gridMore.height + root.margin : root.margin - root.gap
        delegate: Item {
            id: cell
            required property var announcement
            required property int index
            width: gridView.cellWidth
            height: gridView.cellHeight
            AnnouncementCard {
                objectName: "announcement" + cell.index
                x: root.margin
                width: root.cellWidth
                height: root.cellHeight
                row: cell.announcement
                onOpened: root.controller.navigateToDetail(cell.announcement.modelId)
            }
        }

        AnnualReportCard {
            id: gridReport
            parent: gridView.contentItem
            objectName: root.grid ? "annualReportCard" : ""
            x: root.margin
            y: gridView.originY - root.gap - height
            width: root.innerWidth
            visible: root.controller.showAnnualReport
            controller: root.controller
        }
        AnnouncementLoadMore {
            id: gridMore
            parent: gridView.contentItem
            objectName: root.grid ? "loadMore" : ""
            x: root.margin
            y: gridView.originY + gridView.contentHeight
            width: root.innerWidth
            visible: root.controller.hasMore
            controller: root.controller
        }
    }

    UnifiedSliverRefreshControl {
        visible: root.view.visible
        flickable: root.view
        restingTopMargin: root.headRoom
        refreshAction: () => new Promise(resolve => root.controller.refresh(resolve))
    }
}
