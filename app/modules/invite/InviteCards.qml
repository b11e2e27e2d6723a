pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.Invite

// The invitation page's three cards, one under the other: the hero card with "立即邀请", the
// invite code (a tap copies it) and the count of friends invited.
Column {
    id: root

    required property InviteController controller

    spacing: Tokens.spacingLarge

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
                id: codeHead
                // Where the heading and the badge do not fit side by side (a narrow phone at a large
                // text size) the badge keeps the right end on a line of its own under the heading.
                readonly property bool stacked: headingRow.implicitWidth + Tokens.spacingSmall + badge.width > width
                width: parent.width
                height: codeHead.stacked ? headingRow.implicitHeight + Tokens.spacingSmall + badge.height
                                         : Math.max(headingRow.implicitHeight, badge.height)
                Row {
                    id: headingRow
                    objectName: "codeHeadingRow"
                    y: codeHead.stacked ? 0 : (codeHead.height - height) / 2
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
                    objectName: "copyBadge"
                    anchors.right: parent.right
                    y: codeHead.stacked ? headingRow.implicitHeight + Tokens.spacingSmall : (codeHead.height - height) / 2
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
                    // What the code may take of the box beside the copy icon: a narrow box at a large
                    // text size sets the figures smaller rather than letting them run past its sides.
                    readonly property real codeRoom: parent.width - 2 * Tokens.spacingLarge - copyIcon.width - codeRow.spacing
                    Text {
                        objectName: "inviteCode"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, Math.max(0, codeRow.codeRoom))
                        fontSizeMode: implicitWidth > codeRow.codeRoom ? Text.HorizontalFit : Text.FixedSize
                        minimumPixelSize: Tokens.fontSizeBody
                        verticalAlignment: Text.AlignVCenter
                        text: root.controller.inviteCode
                        textFormat: Text.PlainText
                        color: Tokens.dark ? InviteStyle.white : Tokens.primary
                        font.family: "monospace"
                        font.pixelSize: InviteStyle.codeSize
                        font.weight: Font.Black
                        font.letterSpacing: 4
                    }
                    AppIcon {
                        id: copyIcon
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
