pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.CheckIn

// The activity for a user who is not in it (not joined, failed or cancelled): its name, goal,
// daily targets and join window, where the user stands, the rules and a refresh that reloads the
// activity; the page turns to the content once the backend reports the user joined.
Flickable {
    id: root

    required property CheckInController controller
    readonly property var activity: root.controller.activity

    signal rulesRequested()

    contentHeight: card.height + 2 * Tokens.spacingLarge
    boundsBehavior: Flickable.DragAndOvershootBounds

    AppCardBackground {
        id: card
        objectName: "notJoinedCard"
        x: 0
        y: Tokens.spacingSmall
        width: root.width
        isDarkMode: Tokens.dark
        useGradient: true
        padding: Tokens.spacingXXLarge

        Column {
            width: parent.width
            spacing: Tokens.spacingLarge
            Text {
                objectName: "activityName"
                width: parent.width
                text: root.activity.name ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeHeadline
                font.bold: true
                font.family: Tokens.fontFamily
                color: CheckInStyle.heading(Tokens.dark)
            }
            Text {
                objectName: "activityDescription"
                width: parent.width
                text: root.activity.description ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.3
                font.pixelSize: CheckInStyle.targetTextSize
                font.family: Tokens.fontFamily
                color: CheckInStyle.label(Tokens.dark)
            }
            // Side by side, the second under the first when they do not fit beside each other
            // (a large text size on a phone).
            Flow {
                objectName: "dailyTargets"
                width: parent.width
                spacing: Tokens.spacingXLarge
                Repeater {
                    model: [
                        { icon: "translate", text: "每日 " + (root.activity.wordsTarget ?? 0) + " 个单词" },
                        { icon: "timer", text: "每日 " + (root.activity.minutesTarget ?? 0) + " 分钟" }
                    ]
                    delegate: IconLabel {
                        id: target
                        required property var modelData
                        textFormat: Text.PlainText
                        icon: target.modelData.icon
                        text: target.modelData.text
                        font.pixelSize: CheckInStyle.targetTextSize
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: Tokens.primary
                    }
                }
            }
            Text {
                visible: (root.activity.timesText ?? "") !== ""
                text: root.activity.timesText ?? ""
                font.pixelSize: CheckInStyle.labelSize
                font.family: Tokens.fontFamily
                color: CheckInStyle.faint(Tokens.dark)
            }
            Rectangle {
                width: parent.width
                height: statusText.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusMedium
                color: CheckInStyle.infoRow(Tokens.dark)
                IconLabel {
                    id: statusText
                    objectName: "notJoinedStatus"
                    x: Tokens.spacingMedium
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 2 * Tokens.spacingMedium
                    widthIsSet: true
                    icon: "info"
                    text: root.activity.statusText ?? ""
                    wrapMode: Text.Wrap
                    font.pixelSize: CheckInStyle.targetTextSize
                    font.family: Tokens.fontFamily
                    color: CheckInStyle.label(Tokens.dark)
                }
            }
            DialogPrimaryButton {
                objectName: "notJoinedRefresh"
                text: "刷新活动状态"
                icon: "refresh"
                onPressed: root.controller.reloadActivity()
            }
            IconLabel {
                objectName: "notJoinedRules"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "查看活动规则"
                icon: "forward"
                iconAfter: true
                font.pixelSize: CheckInStyle.targetTextSize
                font.family: Tokens.fontFamily
                color: Tokens.primary
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.rulesRequested()
                }
            }
        }
    }
}
