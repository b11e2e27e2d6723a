pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// The leaderboard tab: the podium, the other loaded entries as rows, then "加载中..." while the
// next page loads or the closing note once paging has stopped; the user's own card pinned over
// the bottom when the user is not on the podium. A row coming into view asks for the next page
// near the end of the loaded entries.
Item {
    id: root

    required property LearningStatisticsController controller
    // Null once the sign-out has deleted it, perhaps with the page on show.
    readonly property var board: root.controller?.leaderboardView ?? ({})
    readonly property bool showList: root.controller !== null && !root.controller.isLoadingLeaderboard && !root.controller.hasLeaderboardError
                                     && root.board.hasBoard === true

    RankingStateViews {
        anchors.fill: parent
        loading: root.controller?.isLoadingLeaderboard ?? false
        loadingText: "正在加载排行榜..."
        error: root.controller?.hasLeaderboardError ?? false
        errorText: root.controller?.leaderboardErrorMessage ?? ""
        empty: !root.board.hasBoard
        emptyIcon: "emoji_events"
        emptyText: "暂无排行榜数据"
        onRetry: root.controller.retryLeaderboard()
    }

    Flickable {
        id: flick
        objectName: "leaderboardList"
        anchors.fill: parent
        // The pinned card stands below the list's viewport rather than over it: over it, on a
        // short window it would hide the podium's labels.
        anchors.bottomMargin: root.board.pinned ? pinnedHeight.height + Tokens.spacingSmall : 0
        visible: root.showList
        contentHeight: column.implicitHeight + 2 * Tokens.spacingLarge
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        ColumnLayout {
            id: column
            x: Tokens.spacingLarge
            // The podium's card stands 8 below the top and 16 above the first row.
            y: podium.visible ? Tokens.spacingSmall : Tokens.spacingLarge
            width: flick.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingMedium

            RankingPodium {
                id: podium
                objectName: "leaderboardPodium"
                Layout.fillWidth: true
                Layout.bottomMargin: Tokens.spacingLarge - Tokens.spacingMedium
                places: root.board.podiumPlaces ?? []
            }
            LayoutRepeater {
                model: root.controller?.leaderboardRows ?? []
                delegate: LeaderboardUserItemWidget {
                    id: entryRow
                    required property int index
                    required property int rank
                    required property var row
                    // Once laid out (below the podium, or first with no podium) and within the
                    // shown part of the list.
                    readonly property bool inView: root.visible && flick.height > 0 && entryRow.height > 0
                                                   && (entryRow.y > 0 || (entryRow.index === 0 && !podium.visible))
                                                   && entryRow.y + column.y < flick.contentY + flick.height
                    objectName: "leaderboardRow_" + entryRow.rank
                    Layout.fillWidth: true
                    entry: entryRow.row
                    // The entry's place in the whole list: three podium places before the rows.
                    onInViewChanged: if (entryRow.inView) root.controller.checkPreload(entryRow.index + 3)
                    // A first row with no podium above it is on show from the start.
                    Component.onCompleted: if (entryRow.inView) root.controller.checkPreload(entryRow.index + 3)
                }
            }
            Row {
                objectName: "leaderboardLoadingMore"
                Layout.alignment: Qt.AlignHCenter
                visible: root.board.isLoadingMore === true
                spacing: Tokens.spacingSmall
                LoadingAnimation { size: 0 }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "加载中..."
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
            }
            StatisticsGlassCard {
                objectName: "leaderboardNote"
                Layout.fillWidth: true
                visible: !root.board.isLoadingMore && !root.board.hasMore
                Column {
                    width: parent.width
                    spacing: Tokens.spacingSmall
                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "info_outline"
                        size: Tokens.fontSizeTitle
                        color: Tokens.primary
                    }
                    Text {
                        objectName: "leaderboardNoteText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "排行榜仅显示前 " + root.board.loadedCount + " 名"
                        font.pixelSize: Tokens.fontSizeBody
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: Tokens.text
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "继续努力，争取进入排行榜前列！排行榜每日 0：00 更新！"
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                }
            }
            Item {
                Layout.fillWidth: true
                implicitHeight: Tokens.spacingLarge
            }
        }
    }

    // The pinned card's height, for the room the list leaves it.
    Item {
        id: pinnedHeight
        height: pinnedRepeater.count > 0 && pinnedRepeater.itemAt(0) ? pinnedRepeater.itemAt(0).height : 0
    }
    Repeater {
        id: pinnedRepeater
        model: root.showList && root.board.pinned ? [root.board.me] : []
        delegate: LeaderboardUserItemWidget {
            required property var modelData
            objectName: "leaderboardPinned"
            x: Tokens.spacingLarge
            y: root.height - height - Tokens.spacingSmall
            width: root.width - 2 * Tokens.spacingLarge
            entry: modelData
        }
    }
}
