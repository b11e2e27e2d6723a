pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Invite

// "邀请好友": the hero card with "立即邀请", the invite code (a tap copies it), the count of
// friends invited, and the friends who registered with the code, ten at a time. Two columns on a
// large screen (two parts to three), every row made at once; one column otherwise, the rows made
// as they scroll into view. Pull to refresh.
AppPage {
    id: root

    required property InviteController controller
    required property RouteContext route

    title: "邀请好友"
    appBar.objectName: "title"

    actions: [
        UnifiedAppBarButton {
            objectName: "rulesButton"
            icon: "assignment"
            iconFamily: "Material Icons"
            tooltip: "活动规则"
            onPressed: rulesDialog.open()
        }
    ]

    readonly property bool twoColumns: Screens.isLargeScreen
    readonly property real margin: Tokens.spacingXLarge
    readonly property real gap: Tokens.spacingLarge
    readonly property real columnWidth: root.width - 2 * root.margin
    readonly property real leftWidth: root.twoColumns ? (root.columnWidth - root.gap) * 2 / 5 : root.columnWidth
    readonly property real rightWidth: root.twoColumns ? root.columnWidth - root.gap - root.leftWidth : root.columnWidth

    AppBackground {
        anchors.fill: parent
    }

    // One list in either layout. The cards and the records' header stand in its top margin and
    // "暂无邀请记录" and "加载更多" in its bottom margin, all scrolling with the rows (in a file whose
    // components are bound a list makes no header or footer). One column: the cards above the
    // header, the rows made as they come into view. Two columns: the cards on the left beside the
    // header and the rows, every row made at once.
    ListView {
        id: list
        objectName: "inviteBody"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        // Scrolls also when the content is short, so the pull always refreshes.
        flickableDirection: Flickable.VerticalFlick
        spacing: Tokens.spacingMedium
        model: root.controller.rows
        // Two columns: a buffer longer than any list keeps every row made; one column: rows made
        // half a window ahead.
        cacheBuffer: root.twoColumns ? list.everyRowBuffer : Math.max(0, Math.ceil(list.height / 2))
        // Below the rows: the button or the empty state, and the page's margin; in two columns at
        // least as much as the cards reach below the last row.
        bottomMargin: Math.max(root.margin + (listEnd.height > 0 ? listEnd.height + list.spacing : 0),
                               root.twoColumns ? cards.y + cards.height + root.margin - list.originY - list.contentHeight : 0)
        delegate: InviteRecordRow {
            x: list.rowsX
            width: root.rightWidth
        }

        readonly property int everyRowBuffer: 1000000
        readonly property real rowsX: root.twoColumns ? root.margin + root.leftWidth + root.gap : root.margin
        // Above the first row: the page's margin, the cards in one column, the header and the rows'
        // gap.
        readonly property real headRoom: root.margin + (root.twoColumns ? 0 : cards.height + root.gap) + recordsHeader.height
                                         + list.spacing
        // A list resting at its top stays at its top when the room above its first row changes, so
        // the cards are on show when the page opens and after a change of layout.
        property real restingRoom: 0
        onHeadRoomChanged: {
            const atTop = list.contentY <= list.originY - list.restingRoom + 0.5
            list.restingRoom = list.headRoom
            if (atTop)
                Qt.callLater(() => list.contentY = list.originY - list.topMargin)
        }

        InviteCards {
            id: cards
            objectName: "leftColumn"
            parent: list.contentItem
            x: root.margin
            y: list.originY - list.headRoom + root.margin
            width: root.leftWidth
            controller: root.controller
        }
        Text {
            id: recordsHeader
            objectName: "recordsHeader"
            parent: list.contentItem
            x: list.rowsX
            y: list.originY - list.spacing - height
            text: "邀请记录"
            textFormat: Text.PlainText
            color: Tokens.text
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.Bold
        }
        InviteRecordsEnd {
            id: listEnd
            parent: list.contentItem
            x: list.rowsX
            y: list.originY + list.contentHeight + (list.count > 0 ? list.spacing : 0)
            width: root.rightWidth
            controller: root.controller
        }
    }

    UnifiedSliverRefreshControl {
        flickable: list
        restingTopMargin: list.headRoom
        refreshAction: () => new Promise(resolve => root.controller.refresh(resolve))
    }

    InviteRulesDialog {
        id: rulesDialog
        rule: root.controller.rulesText
    }
}
