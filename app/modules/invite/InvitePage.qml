pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Invite

// "邀请好友": the hero card with "立即邀请", the invite code (a tap copies it), the count of
// friends invited, and the friends who registered with the code, ten at a time. Two columns on a
// large screen (two parts to three), one column otherwise. Pull to refresh.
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
    readonly property real columnWidth: body.width - 2 * root.margin
    readonly property real leftWidth: root.twoColumns ? (root.columnWidth - root.gap) * 2 / 5 : root.columnWidth
    readonly property real rightWidth: root.twoColumns ? root.columnWidth - root.gap - root.leftWidth : root.columnWidth

    AppBackground {
        anchors.fill: parent
    }

    Flickable {
        id: body
        objectName: "inviteBody"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: (root.twoColumns ? Math.max(leftSide.height, rightSide.height) : leftSide.height + root.gap + rightSide.height)
                       + 2 * root.margin
        boundsBehavior: Flickable.DragAndOvershootBounds
        // Scrolls also when the content is short, so the pull always refreshes.
        flickableDirection: Flickable.VerticalFlick

        Column {
            id: leftSide
            objectName: "leftColumn"
            x: root.margin
            y: root.margin
            width: root.leftWidth
            spacing: root.gap

            // The hero card.
            Rectangle {
                objectName: "heroCard"
                width: parent.width
                height: heroColumn.implicitHeight + 2 * Tokens.spacingXLarge
                radius: Tokens.radiusXLarge
                color: "transparent"
                // From the top left corner to the bottom right.
                RoundedClip {
                    anchors.fill: parent
                    radius: parent.radius
                    DiagonalGradient {
                        anchors.fill: parent
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Tokens.primary }
                            GradientStop { position: 1; color: InviteStyle.heroEnd(Tokens.primary) }
                        }
                    }
                }
                Column {
                    id: heroColumn
                    x: Tokens.spacingXLarge
                    y: Tokens.spacingXLarge
                    width: parent.width - 2 * Tokens.spacingXLarge
                    spacing: Tokens.spacingLarge
                    Text {
                        text: "邀请好友"
                        textFormat: Text.PlainText
                        color: InviteStyle.white
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeHeadline
                        font.weight: Font.Bold
                    }
                    Rectangle {
                        objectName: "shareButton"
                        width: parent.width
                        height: Tokens.buttonHeight
                        radius: Tokens.radiusPill
                        color: InviteStyle.white
                        Row {
                            anchors.centerIn: parent
                            spacing: Tokens.spacingSmall
                            Text {
                                text: "立即邀请"
                                textFormat: Text.PlainText
                                color: Tokens.primary
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeMedium
                                font.weight: Font.Bold
                            }
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "arrow_forward"
                                color: Tokens.primary
                                size: Tokens.fontSizeMedium
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.requestShare()
                        }
                    }
                }
            }

            // The invite-code card.
            Rectangle {
                objectName: "codeCard"
                width: parent.width
                height: codeColumn.implicitHeight + 2 * Tokens.spacingXLarge
                radius: Tokens.radiusXLarge
                color: InviteStyle.cardSurface(Tokens.dark)
                Column {
                    id: codeColumn
                    x: Tokens.spacingXLarge
                    y: Tokens.spacingXLarge
                    width: parent.width - 2 * Tokens.spacingXLarge
                    spacing: Tokens.spacingMedium
                    Item {
                        width: parent.width
                        height: Math.max(codeHeading.implicitHeight, badge.height)
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Tokens.spacingSmall
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "qr_code_2"
                                color: Tokens.primary
                                size: Tokens.fontSizeTitle
                            }
                            Text {
                                id: codeHeading
                                text: "我的专属邀请码"
                                textFormat: Text.PlainText
                                color: InviteStyle.cardText(Tokens.dark)
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeMedium
                                font.weight: Font.DemiBold
                            }
                        }
                        Rectangle {
                            id: badge
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: badgeText.implicitWidth + 2 * Tokens.spacingSmall
                            height: badgeText.implicitHeight + Tokens.spacingTiny * 2
                            radius: Tokens.radiusPill
                            color: Tokens.alpha(Tokens.primary, 0.12)
                            Text {
                                id: badgeText
                                anchors.centerIn: parent
                                text: "长按复制"
                                textFormat: Text.PlainText
                                color: Tokens.primary
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeCaption
                            }
                        }
                    }
                    Rectangle {
                        objectName: "codeBox"
                        width: parent.width
                        height: codeRow.implicitHeight + 2 * Tokens.spacingLarge
                        radius: Tokens.radiusLarge
                        color: InviteStyle.codeBox(Tokens.dark)
                        Row {
                            id: codeRow
                            anchors.centerIn: parent
                            spacing: Tokens.spacingMedium
                            Text {
                                objectName: "inviteCode"
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.controller.inviteCode
                                textFormat: Text.PlainText
                                color: Tokens.dark ? InviteStyle.white : Tokens.primary
                                font.family: "monospace"
                                font.pixelSize: InviteStyle.codeSize
                                font.weight: Font.Black
                                font.letterSpacing: 4
                            }
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "content_copy"
                                color: Tokens.dark ? InviteStyle.white : Tokens.primary
                                size: Tokens.fontSizeTitle
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.requestCopy()
                            onPressAndHold: root.controller.requestCopy()
                        }
                    }
                }
            }

            // The statistics card.
            Rectangle {
                objectName: "statsCard"
                width: parent.width
                height: statsRow.implicitHeight + 2 * Tokens.spacingXLarge
                radius: Tokens.radiusXLarge
                color: InviteStyle.cardSurface(Tokens.dark)
                Row {
                    id: statsRow
                    x: Tokens.spacingXLarge
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Tokens.spacingMedium
                    Text {
                        anchors.baseline: count.baseline
                        text: "已邀请好友"
                        textFormat: Text.PlainText
                        color: Tokens.secondaryText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                    }
                    Text {
                        id: count
                        objectName: "totalInvites"
                        text: root.controller.totalInvites
                        textFormat: Text.PlainText
                        color: Tokens.primary
                        font.family: Tokens.fontFamily
                        font.pixelSize: InviteStyle.countSize
                        font.weight: Font.Bold
                    }
                    Text {
                        anchors.baseline: count.baseline
                        text: "人"
                        textFormat: Text.PlainText
                        color: Tokens.secondaryText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                    }
                }
            }
        }

        Column {
            id: rightSide
            objectName: "rightColumn"
            x: root.twoColumns ? root.margin + root.leftWidth + root.gap : root.margin
            y: root.twoColumns ? root.margin : root.margin + leftSide.height + root.gap
            width: root.rightWidth
            spacing: Tokens.spacingMedium

            Text {
                objectName: "recordsHeader"
                text: "邀请记录"
                textFormat: Text.PlainText
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.Bold
            }

            Column {
                objectName: "emptyRecords"
                visible: root.controller.recordCount === 0
                width: parent.width
                topPadding: Tokens.spacingXXLarge
                bottomPadding: Tokens.spacingXXLarge
                spacing: Tokens.spacingMedium
                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "people_outline"
                    color: Tokens.secondaryText
                    size: Tokens.fontSizeDisplay
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "暂无邀请记录"
                    textFormat: Text.PlainText
                    color: Tokens.secondaryText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                }
            }

            // Every row of the pages shown is made, in one column too: the cards above and the rows
            // scroll together in one Flickable. The pages come ten at a time, each on "加载更多".
            Repeater {
                objectName: "records"
                model: root.controller.rows
                delegate: Rectangle {
                    id: row
                    required property string name
                    required property string initial
                    required property string time
                    required property int index
                    objectName: "record" + row.index
                    // Named so, not `right`: inside a delegate an item's own anchor lines (left,
                    // right, ...) come before the page's ids.
                    width: rightSide.width
                    height: rowContent.implicitHeight + 2 * Tokens.spacingLarge
                    radius: Tokens.radiusLarge
                    color: InviteStyle.cardSurface(Tokens.dark)
                    Row {
                        id: rowContent
                        x: Tokens.spacingLarge
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 2 * Tokens.spacingLarge
                        spacing: Tokens.spacingMedium
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40
                            height: 40
                            radius: Tokens.radiusMedium
                            color: Tokens.alpha(Tokens.primary, 0.12)
                            Text {
                                objectName: "recordInitial"
                                anchors.centerIn: parent
                                text: row.initial
                                textFormat: Text.PlainText
                                color: Tokens.primary
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeTitle
                                font.weight: Font.Bold
                            }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: rowContent.width - 40 - rowContent.spacing
                            spacing: Tokens.spacingTiny
                            Text {
                                objectName: "recordName"
                                width: parent.width
                                text: row.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: InviteStyle.cardText(Tokens.dark)
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeMedium
                                font.weight: Font.DemiBold
                            }
                            Text {
                                objectName: "recordTime"
                                text: row.time
                                textFormat: Text.PlainText
                                color: Tokens.secondaryText
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeSmall
                            }
                        }
                    }
                }
            }

            Item {
                objectName: "loadMore"
                visible: root.controller.hasMore
                width: parent.width
                height: Tokens.buttonHeight
                Text {
                    anchors.centerIn: parent
                    text: root.controller.isLoadingRecords ? "加载中..." : "加载更多"
                    textFormat: Text.PlainText
                    color: Tokens.primary
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !root.controller.isLoadingRecords
                    onClicked: root.controller.requestMore()
                }
            }
        }
    }

    UnifiedSliverRefreshControl {
        flickable: body
        refreshAction: () => new Promise(resolve => root.controller.refresh(resolve))
    }

    InviteRulesDialog {
        id: rulesDialog
        rule: root.controller.rulesText
    }
}
