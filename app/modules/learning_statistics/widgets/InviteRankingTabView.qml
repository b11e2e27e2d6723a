pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// The invitation ranking: the filter bar (type and time range), the first three on a podium,
// the others as rows, and the user's own card pinned over the bottom whenever the user is in the
// list (also on the podium).
Item {
    id: root

    required property LearningStatisticsController controller
    // Null once the sign-out has deleted it, perhaps with the page on show.
    readonly property var ranking: root.controller?.inviteRankingView ?? ({})
    readonly property bool showList: root.controller !== null && !root.controller.isLoadingInviteRanking && !root.controller.hasInviteRankingError
                                     && root.controller.inviteRankingCount > 0

    component FilterButton: Rectangle {
        id: button
        required property string label
        required property bool selected
        signal picked()
        Layout.fillWidth: true
        implicitHeight: buttonLabel.implicitHeight + Tokens.spacingMedium
        radius: Tokens.radiusSmall
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: button.selected ? Tokens.primary : Tokens.alpha(Tokens.secondaryText, 0.08) }
            GradientStop { position: 1; color: button.selected ? Tokens.secondary : Tokens.alpha(Tokens.secondaryText, 0.08) }
        }
        border.width: button.selected ? 0 : Tokens.borderWidth
        border.color: Tokens.alpha(Tokens.secondaryText, 0.2)
        Text {
            id: buttonLabel
            anchors.centerIn: parent
            text: button.label
            font.pixelSize: Tokens.fontSizeSmall
            font.bold: button.selected
            font.family: Tokens.fontFamily
            color: button.selected ? "white" : Tokens.secondaryText
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: button.picked()
        }
    }

    component InviteRow: StatisticsGlassCard {
        id: inviteRow
        required property var entry
        property bool pinnedCard: false
        readonly property bool mine: inviteRow.entry.isMe
        padding: Tokens.spacingMedium
        RowLayout {
            width: inviteRow.width - 2 * inviteRow.padding
            spacing: Tokens.spacingMedium
            Text {
                Layout.preferredWidth: 36
                horizontalAlignment: Text.AlignHCenter
                text: String(inviteRow.entry.rank)
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                font.family: Tokens.fontFamily
                color: inviteRow.mine || inviteRow.pinnedCard ? Tokens.primary : Tokens.text
            }
            RankingAvatar {
                source: inviteRow.entry.avatar
                ringed: inviteRow.mine || inviteRow.pinnedCard
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        id: nickname
                        objectName: "inviteNickname"
                        // The name takes its own width and gives way to the tag, which follows it
                        // (measured apart: an elided text's own implicit width can stay at the
                        // elided width once the row grows).
                        Layout.fillWidth: true
                        Layout.maximumWidth: Math.ceil(nicknameMetrics.advanceWidth) + 1
                        text: inviteRow.entry.nickname
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: Tokens.fontSizeMedium
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: inviteRow.pinnedCard ? Tokens.primary : Tokens.text
                        TextMetrics {
                            id: nicknameMetrics
                            font: nickname.font
                            text: nickname.text
                        }
                    }
                    Text {
                        objectName: "meTag"
                        visible: inviteRow.mine && !inviteRow.pinnedCard
                        text: "我"
                        font.pixelSize: Tokens.fontSizeCaption
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: Tokens.primary
                    }
                    Item { Layout.fillWidth: true }
                }
                Text {
                    text: "邀请 " + inviteRow.entry.inviteCount + " 人"
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
            }
            Rectangle {
                implicitWidth: countText.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: countText.implicitHeight + Tokens.spacingSmall
                radius: Tokens.radiusPill
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tokens.alpha(Tokens.primary, 0.12) }
                    GradientStop { position: 1; color: Tokens.alpha(Tokens.secondary, 0.12) }
                }
                Text {
                    id: countText
                    anchors.centerIn: parent
                    text: String(inviteRow.entry.inviteCount)
                    font.pixelSize: Tokens.fontSizeBody
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: Tokens.primary
                }
            }
        }
    }

    RankingStateViews {
        anchors.fill: parent
        loading: root.controller?.isLoadingInviteRanking ?? false
        loadingText: "正在加载邀请排行榜..."
        error: root.controller?.hasInviteRankingError ?? false
        errorText: root.controller?.inviteRankingErrorMessage ?? ""
        empty: (root.controller?.inviteRankingCount ?? 0) === 0
        emptyIcon: "people_outline"
        emptyText: "暂无邀请排行榜数据"
        onRetry: root.controller.retryInviteRanking()
    }

    // The rows are made as they come into view; the filter bar and the podium stand in the list's
    // top margin and scroll with them (in a file whose components are bound a list makes no
    // header).
    ListView {
        id: flick
        objectName: "inviteRankingList"
        anchors.fill: parent
        // Below the pinned card's place, as in the leaderboard: it covers none of the list.
        anchors.bottomMargin: root.ranking.me ? pinnedHeight.height + Tokens.spacingSmall : 0
        visible: root.showList
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        spacing: Tokens.spacingMedium
        model: root.controller?.inviteRankingRows ?? null
        // After the last row: the rows' gap, a small space and the list's margin.
        bottomMargin: Tokens.spacingMedium + 2 * Tokens.spacingLarge
        topMargin: flick.headRoom
        delegate: InviteRow {
            id: inviteEntry
            required property int rank
            required property var row
            objectName: "inviteRow_" + inviteEntry.rank
            x: Tokens.spacingLarge
            width: flick.width - 2 * Tokens.spacingLarge
            entry: inviteEntry.row
        }

        // Above the first row: the list's margin, the filter bar and, with podium entries, the
        // podium 8 below the bar and 16 above the first row; otherwise the rows' gap.
        readonly property real headRoom: Tokens.spacingLarge + filterBar.height
                                         + (podium.visible ? Tokens.spacingSmall + podium.height + Tokens.spacingLarge : Tokens.spacingMedium)
        // A list resting at its top stays at its top when the room above its first row changes.
        property real restingRoom: 0
        onHeadRoomChanged: {
            const atTop = flick.contentY <= flick.originY - flick.restingRoom + 0.5
            flick.restingRoom = flick.headRoom
            if (atTop)
                Qt.callLater(() => flick.contentY = flick.originY - flick.topMargin)
        }

        StatisticsGlassCard {
            id: filterBar
            objectName: "inviteFilterBar"
            parent: flick.contentItem
            x: Tokens.spacingLarge
            y: flick.originY - flick.headRoom + Tokens.spacingLarge
            width: flick.width - 2 * Tokens.spacingLarge
            ColumnLayout {
                width: filterBar.width - 2 * Tokens.spacingLarge
                spacing: Tokens.spacingSmall
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        text: "排行类型："
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                        color: Tokens.text
                    }
                    FilterButton {
                        objectName: "typeButton"
                        label: "成功注册"
                        selected: root.ranking.type === "registration"
                        onPicked: root.controller.switchInviteRankingType("registration")
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        text: "时间范围："
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                        color: Tokens.text
                    }
                    FilterButton {
                        objectName: "timeRangeButton"
                        label: "最近30天"
                        selected: root.ranking.timeRange === "last-30-days"
                        onPicked: root.controller.switchInviteRankingTimeRange()
                    }
                }
            }
        }
        // The podium's card: 8 below the filter bar, 16 above the first row, and 8 from the right
        // edge where the list keeps 16.
        RankingPodium {
            id: podium
            objectName: "invitePodium"
            parent: flick.contentItem
            x: Tokens.spacingLarge
            y: filterBar.y + filterBar.height + Tokens.spacingSmall
            width: flick.width - Tokens.spacingLarge - Tokens.spacingSmall
            places: root.ranking.podiumPlaces ?? []
            invite: true
        }
    }

    Item {
        id: pinnedHeight
        height: pinnedRepeater.count > 0 && pinnedRepeater.itemAt(0) ? pinnedRepeater.itemAt(0).height : 0
    }
    Repeater {
        id: pinnedRepeater
        model: root.showList && root.ranking.me ? [root.ranking.me] : []
        delegate: InviteRow {
            required property var modelData
            objectName: "invitePinned"
            x: Tokens.spacingLarge
            y: root.height - height - Tokens.spacingSmall
            width: root.width - 2 * Tokens.spacingLarge
            entry: modelData
            pinnedCard: true
        }
    }
}
