pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// The leaderboard tab: the podium, the other loaded entries as rows, then "加载中..." while the
// next page loads or the closing note once paging has stopped; the user's own card pinned over
// the bottom when the user is not on the podium. A row made as it comes into view asks for the
// next page near the end of the loaded entries.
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

    // The rows are made as they come into view, and each one made asks for the next page near the
    // end of the loaded entries; the podium stands in the list's top margin and the load-more line
    // or the closing note in its bottom margin, and they scroll with the rows (in a file whose
    // components are bound a list makes no header or footer).
    ListView {
        id: flick
        objectName: "leaderboardList"
        anchors.fill: parent
        // The pinned card stands below the list's viewport rather than over it: over it, on a
        // short window it would hide the podium's labels.
        anchors.bottomMargin: root.board.pinned ? pinnedHeight.height + Tokens.spacingSmall : 0
        visible: root.showList
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        spacing: Tokens.spacingMedium
        model: root.controller?.leaderboardRows ?? null
        topMargin: flick.headRoom
        bottomMargin: flick.footRoom
        delegate: LeaderboardUserItemWidget {
            id: entryRow
            required property int index
            required property int rank
            required property var row
            objectName: "leaderboardRow_" + entryRow.rank
            x: Tokens.spacingLarge
            width: flick.width - 2 * Tokens.spacingLarge
            entry: entryRow.row
            // The entry's place in the whole list: three podium places before the rows.
            Component.onCompleted: root.controller.checkPreload(entryRow.index + 3)
        }

        // Above the first row: the podium's card 8 below the top and 16 above the first row, or
        // the list's margin of 16 without a podium.
        readonly property real headRoom: podium.visible ? Tokens.spacingSmall + podium.height + Tokens.spacingLarge : Tokens.spacingLarge
        // After the last row: the rows' gap, the load-more line or the closing note with the same
        // gap, a small space and the list's margin.
        readonly property real footRoom: (flick.count > 0 ? Tokens.spacingMedium : 0) + (footer.height > 0 ? footer.height + Tokens.spacingMedium : 0)
                                         + 2 * Tokens.spacingLarge
        // A list resting at its top stays at its top when the room above its first row changes.
        property real restingRoom: 0
        onHeadRoomChanged: {
            const atTop = flick.contentY <= flick.originY - flick.restingRoom + 0.5
            flick.restingRoom = flick.headRoom
            if (atTop)
                Qt.callLater(() => flick.contentY = flick.originY - flick.topMargin)
        }

        RankingPodium {
            id: podium
            objectName: "leaderboardPodium"
            parent: flick.contentItem
            x: Tokens.spacingLarge
            y: flick.originY - flick.headRoom + Tokens.spacingSmall
            width: flick.width - 2 * Tokens.spacingLarge
            places: root.board.podiumPlaces ?? []
        }
        Column {
            id: footer
            parent: flick.contentItem
            x: Tokens.spacingLarge
            y: flick.originY + flick.contentHeight + (flick.count > 0 ? Tokens.spacingMedium : 0)
            width: flick.width - 2 * Tokens.spacingLarge
            Row {
                objectName: "leaderboardLoadingMore"
                anchors.horizontalCenter: parent.horizontalCenter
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
                width: parent.width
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
