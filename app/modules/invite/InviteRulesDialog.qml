pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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
    // No taller than the window: on a short one the rule scrolls above "我知道了", which stays in sight.
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 2 * Tokens.spacingLarge)
    // Each opening shows the rule from its head.
    onAboutToShow: body.contentY = 0

    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: InviteStyle.cardSurface(Tokens.dark)
    }

    // qmllint disable deferred-property-id
    contentItem: ColumnLayout {
        spacing: Tokens.spacingLarge
        Flickable {
            id: body
            objectName: "inviteRulesBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: bodyColumn.implicitHeight
            contentWidth: width
            contentHeight: bodyColumn.implicitHeight
            interactive: body.contentHeight > body.height + 0.5
            boundsBehavior: Flickable.StopAtBounds
            clip: body.interactive

            Column {
                id: bodyColumn
                width: body.width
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
                        id: ruleBadge
                        objectName: "inviteRuleBadge"
                        // A circle round its figure also where a large text size makes the figure taller.
                        width: Math.max(22, ruleNumber.implicitHeight + 2)
                        height: width
                        radius: width / 2
                        color: Tokens.primary
                        Text {
                            id: ruleNumber
                            objectName: "inviteRuleNumber"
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
                        width: parent.width - ruleBadge.width - parent.spacing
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
            }
        }
        Rectangle {
            objectName: "inviteRulesOk"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(Tokens.buttonHeight, okText.implicitHeight + 2 * Tokens.spacingSmall)
            radius: Tokens.radiusMedium
            color: Tokens.primary
            Text {
                id: okText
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
