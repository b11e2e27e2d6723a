pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Reading

// "浏览历史": the opened articles as cards, newest first. A card opens its article again, or is
// swiped to the left to delete it; the selection mode marks cards for deleting together; the
// whole history can be cleared.
AppPage {
    id: root

    required property ReadingHistoryController controller
    required property RouteContext route

    readonly property bool wide: Screens.isTabletLandscape
    readonly property bool empty: root.controller.count === 0
    // The chosen articles' ids, as a script array the rows look themselves up in.
    readonly property var selectedIds: root.controller.selectedIds

    title: "浏览历史"
    actions: [
        UnifiedAppBarButton {
            objectName: "historySelect"
            visible: !root.controller.isSelectionMode
            icon: "checklist"
            iconFamily: "Material Icons"
            tooltip: "选择记录"
            enabled: !root.empty
            onPressed: if (!root.empty) root.controller.toggleSelectionMode()
        },
        UnifiedAppBarButton {
            objectName: "historyClear"
            visible: !root.controller.isSelectionMode
            icon: "delete_sweep"
            iconFamily: "Material Icons"
            tooltip: "清空浏览历史"
            enabled: !root.empty
            onPressed: if (!root.empty) root.controller.confirmClearAllHistory()
        },
        UnifiedAppBarButton {
            objectName: "historySelectAll"
            visible: root.controller.isSelectionMode
            icon: root.controller.allSelected ? "deselect" : "select_all"
            iconFamily: "Material Icons"
            tooltip: root.controller.allSelected ? "取消全选" : "全选"
            enabled: !root.empty
            onPressed: if (!root.empty) root.controller.selectAll(!root.controller.allSelected)
        },
        UnifiedAppBarButton {
            objectName: "historyDeleteSelected"
            visible: root.controller.isSelectionMode
            icon: "delete"
            iconFamily: "Material Icons"
            tooltip: "删除选中记录"
            enabled: root.controller.selectedIds.length > 0
            onPressed: if (root.controller.selectedIds.length > 0) root.controller.confirmDeleteSelected()
        },
        UnifiedAppBarButton {
            objectName: "historyExitSelection"
            visible: root.controller.isSelectionMode
            icon: "close"
            iconFamily: "Material Icons"
            tooltip: "退出选择"
            onPressed: root.controller.toggleSelectionMode()
        }
    ]

    Column {
        objectName: "historyEmpty"
        visible: root.empty
        anchors.centerIn: parent
        spacing: Tokens.spacingMedium
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "history"
            font.family: ReadingDetailStyle.iconFamily()
            font.pixelSize: Tokens.iconSizeLarge * 2
            color: Tokens.secondaryText
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "还没有阅读记录"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeMedium
            font.weight: Font.DemiBold
            color: Tokens.text
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "去阅读板块挑一篇文章开始阅读吧～"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            color: Tokens.secondaryText
        }
    }

    ListView {
        id: list
        objectName: "historyList"
        visible: !root.empty
        anchors.fill: parent
        // The view's own (invisible) highlight takes a resized row's size at once instead of
        // following it at 400 px a second, a frame for every step.
        highlightResizeDuration: 0
        anchors.leftMargin: root.wide ? Tokens.spacingHuge : Tokens.spacingLarge
        anchors.rightMargin: root.wide ? Tokens.spacingHuge : Tokens.spacingLarge
        spacing: Tokens.spacingSmall
        clip: true
        model: root.controller.historyItems

        delegate: Item {
            id: row
            required property string articleId
            required property var article
            required property int index
            readonly property bool selected: root.selectedIds.indexOf(row.articleId) >= 0
            // Swiped away: the card stays out while its record is removed, and takes no second
            // swipe; it comes back only when the removal fails.
            property bool dismissed: false
            objectName: "historyRow_" + row.index
            width: list.width
            height: card.implicitHeight

            Connections {
                target: root.controller
                function onHistoryItemKept(articleId: string) {
                    if (articleId !== row.articleId)
                        return
                    row.dismissed = false
                    row.slideCard(0)
                }
            }

            // What a swipe to the left reveals.
            Rectangle {
                anchors.fill: parent
                anchors.bottomMargin: ArticleCardStyle.cornerRadius()
                visible: card.x < 0
                radius: ArticleCardStyle.cornerRadius()
                color: Tokens.error
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: Tokens.spacingXLarge
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Tokens.spacingSmall
                    Text {
                        text: "delete"
                        font.family: ReadingDetailStyle.iconFamily()
                        font.pixelSize: Tokens.iconSizeMedium
                        color: "white"
                    }
                    Text {
                        text: "删除"
                        font.family: Tokens.fontFamily
                        color: "white"
                    }
                }
            }

            OptimizedArticleCard {
                id: card
                objectName: "historyCard"
                width: row.width
                article: row.article
                isTabletLandscape: root.wide
                onTapped: {
                    if (root.controller.isSelectionMode)
                        root.controller.toggleSelect(row.articleId)
                    else
                        root.controller.openHistoryItemAt(row.index)
                }
            }

            // Past 40 % of the width or in a quick swipe to the left the card goes and its record
            // with it; otherwise it slides back.
            DragHandler {
                id: swipe
                objectName: "historySwipe"
                enabled: !root.controller.isSelectionMode && !row.dismissed
                target: card
                yAxis.enabled: false
                xAxis.minimum: -row.width
                xAxis.maximum: 0
                onActiveChanged: {
                    if (swipe.active) {
                        slide.stop()
                        return
                    }
                    if (card.x < -row.width * 0.4 || swipe.centroid.velocity.x < -700) {
                        row.dismissed = true
                        row.slideCard(-row.width)
                        root.controller.deleteHistoryItemAt(row.index)
                    } else {
                        row.slideCard(0)
                    }
                }
            }
            // The card follows the finger as it is; only its way out or back after a swipe is eased.
            NumberAnimation {
                id: slide
                target: card
                property: "x"
                duration: Tokens.durationFast
                easing.type: Easing.OutCubic
            }
            function slideCard(to: real) {
                slide.to = to
                slide.restart()
            }

            // The selection mark.
            Rectangle {
                visible: root.controller.isSelectionMode
                x: Tokens.spacingSmall
                y: Tokens.spacingSmall
                width: Tokens.iconSizeMedium
                height: width
                radius: width / 2
                color: row.selected ? Tokens.primary : Tokens.card
                border.width: 2
                border.color: row.selected ? Tokens.primary : Tokens.secondaryText
                Text {
                    visible: row.selected
                    anchors.centerIn: parent
                    text: "check"
                    font.family: ReadingDetailStyle.iconFamily()
                    font.pixelSize: Tokens.iconSizeSmall
                    color: "white"
                }
            }
        }
    }

    // Pulled down past its top, the list reads the history again.
    UnifiedSliverRefreshControl {
        objectName: "historyRefresh"
        visible: list.visible
        flickable: list
        restingTopMargin: Tokens.spacingMedium
        refreshAction: () => root.controller.refreshHistory()
    }
}
