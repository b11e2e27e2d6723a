import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.Invite

// "活动规则": the one numbered rule, the note below it and "我知道了". A tap outside closes it.
Popup {
    id: root

    required property string rule

    objectName: "inviteRulesDialog"
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(340, (parent ? parent.width : 340) - 2 * Tokens.spacingXXLarge)
    padding: Tokens.spacingXXLarge

    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: InviteStyle.cardSurface(Tokens.dark)
    }

    contentItem: Column {
        spacing: Tokens.spacingLarge
        Row {
            spacing: Tokens.spacingSmall
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "assignment"
                size: Tokens.fontSizeTitle
                color: Tokens.primary
            }
            Text {
                objectName: "inviteRulesTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: "活动规则"
                textFormat: Text.PlainText
                color: InviteStyle.cardText(Tokens.dark)
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.Bold
            }
        }
        Row {
            width: parent.width
            spacing: Tokens.spacingMedium
            Rectangle {
                width: 22
                height: 22
                radius: Tokens.radiusPill
                color: Tokens.primary
                Text {
                    anchors.centerIn: parent
                    text: "1"
                    textFormat: Text.PlainText
                    color: InviteStyle.white
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    font.weight: Font.Bold
                }
            }
            Text {
                objectName: "inviteRule"
                width: parent.width - 22 - parent.spacing
                text: root.rule
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: InviteStyle.cardText(Tokens.dark)
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                lineHeight: 1.4
            }
        }
        Text {
            width: parent.width
            text: "本活动最终解释权归平台所有"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Tokens.secondaryText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
        }
        Rectangle {
            objectName: "inviteRulesOk"
            width: parent.width
            height: Tokens.buttonHeight
            radius: Tokens.radiusMedium
            color: Tokens.primary
            Text {
                anchors.centerIn: parent
                text: "我知道了"
                textFormat: Text.PlainText
                color: InviteStyle.white
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
                font.weight: Font.DemiBold
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.close()
            }
        }
    }
}
