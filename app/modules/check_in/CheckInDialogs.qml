pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.CheckIn

// The dialog that the handler has open, drawn in the shared frame: the day's detail, the make-up
// options or the invite code. Closing the frame closes the handler's dialog.
Item {
    id: root

    required property CheckInDialogHandler handler
    readonly property var dialog: root.handler.dialog
    readonly property string kind: root.dialog.kind ?? ""

    Connections {
        target: root.handler
        function onDialogChanged() {
            if (root.kind !== "")
                frame.open()
            else
                frame.close()
        }
    }

    CheckInBaseDialog {
        id: frame
        objectName: "checkInDialog"
        title: root.dialog.title ?? ""
        hasBottomAction: root.kind === "detail" || root.kind === "invite"
        onCloseRequested: root.handler.close()

        bottomAction: [
            DialogPrimaryButton {
                objectName: "detailDone"
                visible: root.kind === "detail"
                height: root.kind === "detail" ? 48 : 0
                text: "我知道了"
                onPressed: root.handler.close()
            },
            DialogPrimaryButton {
                objectName: "shareInvite"
                visible: root.kind === "invite"
                height: root.kind === "invite" ? 48 : 0
                text: "立即分享"
                icon: "share"
                tone: CheckInStyle.inviteBlue
                onPressed: root.handler.shareInvite()
            }
        ]

        // The day's detail.
        Repeater {
            model: root.kind === "detail" ? 1 : 0
            delegate: Column {
                width: frame.width - 2 * Tokens.spacingXXLarge
                spacing: Tokens.spacingMedium
                Text {
                    objectName: "detailDate"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.dialog.date ?? ""
                    font.pixelSize: Tokens.fontSizeHeadline
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: CheckInStyle.heading(Tokens.dark)
                }
                DialogInfoRow {
                    objectName: "detailStatus"
                    label: "状态"
                    value: root.dialog.statusText ?? ""
                    icon: root.dialog.statusIcon ?? "info"
                    tone: root.dialog.statusColor && root.dialog.statusColor.valid ? root.dialog.statusColor : Tokens.primary
                    highlighted: true
                }
                DialogInfoRow {
                    objectName: "detailWords"
                    visible: root.dialog.checked ?? false
                    label: "学习单词"
                    value: root.dialog.wordsText ?? ""
                    icon: "translate"
                    tone: CheckInStyle.remaining
                }
                DialogInfoRow {
                    objectName: "detailMinutes"
                    visible: root.dialog.checked ?? false
                    label: "学习时长"
                    value: root.dialog.minutesText ?? ""
                    icon: "timer"
                    tone: CheckInStyle.makeUpMark
                }
                Rectangle {
                    visible: !(root.dialog.checked ?? false)
                    width: parent.width
                    height: noteText.implicitHeight + 2 * Tokens.spacingMedium
                    radius: Tokens.radiusMedium
                    color: CheckInStyle.infoRow(Tokens.dark)
                    IconLabel {
                        id: noteText
                        objectName: "detailNote"
                        x: Tokens.spacingMedium
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 2 * Tokens.spacingMedium
                        widthIsSet: true
                        icon: "info"
                        text: root.dialog.note ?? ""
                        wrapMode: Text.Wrap
                        font.pixelSize: CheckInStyle.targetTextSize
                        font.family: Tokens.fontFamily
                        color: CheckInStyle.faint(Tokens.dark)
                    }
                }
            }
        }

        // The make-up options.
        Repeater {
            model: root.kind === "makeUp" ? 1 : 0
            delegate: Column {
                width: frame.width - 2 * Tokens.spacingXXLarge
                spacing: Tokens.spacingMedium
                Text {
                    objectName: "makeUpDate"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.dialog.date ?? ""
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: CheckInStyle.heading(Tokens.dark)
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: missedText.implicitWidth + 2 * Tokens.spacingMedium
                    height: missedText.implicitHeight + Tokens.spacingSmall
                    radius: height / 2
                    color: Tokens.alpha(CheckInStyle.missedPill, 0.1)
                    Text {
                        id: missedText
                        anchors.centerIn: parent
                        text: "该日期未打卡"
                        font.pixelSize: CheckInStyle.labelSize
                        font.family: Tokens.fontFamily
                        color: CheckInStyle.missedPill
                    }
                }
                Text {
                    text: "请选择补签方式"
                    font.pixelSize: CheckInStyle.targetTextSize
                    font.family: Tokens.fontFamily
                    color: CheckInStyle.faint(Tokens.dark)
                }
                DialogOptionCard {
                    objectName: "inviteOption"
                    title: "邀请好友补签"
                    subtitle: "邀请新用户注册免费补签"
                    icon: "share"
                    tone: CheckInStyle.makeUpMark
                    onTapped: root.handler.chooseInviteMakeUp()
                }
            }
        }

        // The invite code.
        Repeater {
            model: root.kind === "invite" ? 1 : 0
            delegate: Column {
                width: frame.width - 2 * Tokens.spacingXXLarge
                spacing: Tokens.spacingMedium
                Rectangle {
                    id: codeCard
                    objectName: "inviteCodeCard"
                    width: parent.width
                    height: codeColumn.implicitHeight + 2 * Tokens.spacingXLarge
                    radius: Tokens.radiusLarge
                    color: "transparent"
                    // The blue gradient from the top left corner to the bottom right, and two
                    // faint circles cut to the card's corners.
                    RoundedClip {
                        anchors.fill: parent
                        radius: parent.radius
                        DiagonalGradient {
                            anchors.fill: parent
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: CheckInStyle.inviteFrom }
                                GradientStop { position: 1; color: CheckInStyle.inviteTo }
                            }
                        }
                        Rectangle {
                            x: parent.width - width / 2
                            y: -height / 3
                            width: 96
                            height: 96
                            radius: width / 2
                            color: Tokens.alpha("white", 0.1)
                        }
                        Rectangle {
                            x: -width / 3
                            y: parent.height - height / 2
                            width: 64
                            height: 64
                            radius: width / 2
                            color: Tokens.alpha("white", 0.08)
                        }
                    }
                    Column {
                        id: codeColumn
                        anchors.centerIn: parent
                        spacing: Tokens.spacingSmall
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: Tokens.spacingSmall
                            Text {
                                text: "我的邀请码"
                                font.pixelSize: CheckInStyle.labelSize
                                font.family: Tokens.fontFamily
                                color: "white"
                            }
                            Rectangle {
                                width: copyHint.implicitWidth + Tokens.spacingMedium
                                height: copyHint.implicitHeight + Tokens.spacingTiny
                                radius: height / 2
                                color: Tokens.alpha("white", 0.2)
                                Text {
                                    id: copyHint
                                    anchors.centerIn: parent
                                    text: "点击复制"
                                    font.pixelSize: CheckInStyle.legendSize
                                    font.family: Tokens.fontFamily
                                    color: "white"
                                }
                            }
                        }
                        Row {
                            id: codeRow
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: Tokens.spacingSmall
                            Text {
                                objectName: "inviteCode"
                                // A code too wide for the card at its full size (a narrow phone,
                                // wide letters) is drawn smaller instead of running past its edges.
                                readonly property real room: codeCard.width - 2 * Tokens.spacingTiny - copyIcon.width - codeRow.spacing
                                width: Math.min(implicitWidth, room)
                                fontSizeMode: implicitWidth > room ? Text.HorizontalFit : Text.FixedSize
                                minimumPixelSize: CheckInStyle.labelSize
                                horizontalAlignment: Text.AlignHCenter
                                // A code drawn smaller stays level with the copy icon.
                                verticalAlignment: Text.AlignVCenter
                                text: root.dialog.code ?? ""
                                textFormat: Text.PlainText
                                font.pixelSize: CheckInStyle.inviteCodeSize
                                font.weight: Font.Black
                                font.letterSpacing: 6
                                font.family: Tokens.fontFamily
                                color: "white"
                            }
                            AppIcon {
                                id: copyIcon
                                anchors.verticalCenter: parent.verticalCenter
                                name: CheckInStyle.icon("copy")
                                size: Tokens.iconSizeMedium
                                color: "white"
                            }
                        }
                        // The expiry on its pill, no wider than the card: where the date is wider
                        // (a narrow phone at a large text size) it wraps inside the pill.
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(expiry.naturalWidth, codeCard.width - 2 * Tokens.spacingMedium - Tokens.spacingLarge) + Tokens.spacingLarge
                            height: expiry.implicitHeight + Tokens.spacingTiny
                            radius: Math.min(height / 2, Tokens.radiusLarge)
                            color: Tokens.alpha("white", 0.2)
                            IconLabel {
                                id: expiry
                                objectName: "inviteExpiry"
                                anchors.centerIn: parent
                                width: parent.width - Tokens.spacingLarge
                                widthIsSet: true
                                wrapMode: Text.Wrap
                                icon: "clock"
                                text: root.dialog.expiryText ?? ""
                                textFormat: Text.PlainText
                                font.pixelSize: CheckInStyle.labelSize
                                font.family: Tokens.fontFamily
                                color: "white"
                            }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.handler.copyInviteCode()
                    }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "邀请新用户注册时填写此邀请码\n注册成功后自动为你补签"
                    // Each line breaks again where a large text size makes it wider than the dialog.
                    wrapMode: Text.Wrap
                    lineHeight: 1.3
                    font.pixelSize: CheckInStyle.labelSize
                    font.family: Tokens.fontFamily
                    color: CheckInStyle.faint(Tokens.dark)
                }
            }
        }
    }
}
