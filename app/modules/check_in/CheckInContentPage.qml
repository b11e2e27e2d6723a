pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.CheckIn

// The content of a joined activity: the challenge card (or today's targets while no challenge is
// known) and the calendar card in a body that can always be pulled to refresh, the check-in
// button pinned to the bottom.
Item {
    id: root

    required property CheckInController controller

    signal rulesRequested()
    signal explanationRequested(int type)

    Flickable {
        id: body
        objectName: "checkInBody"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: bottomBar.top
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        contentWidth: width
        // The column 8 from every edge; always one pixel more than the view, so a short body can
        // still be pulled.
        contentHeight: Math.max(column.y + column.implicitHeight + Tokens.spacingSmall, height + 1)

        Column {
            id: column
            objectName: "checkInColumn"
            x: (body.width - column.width) / 2
            y: Tokens.spacingSmall
            width: body.width - 2 * Tokens.spacingSmall
            spacing: Tokens.spacingSmall
            // 24 under the calendar card.
            bottomPadding: Tokens.spacingXXLarge

            ChallengeStatusCard {
                objectName: "challengeCard"
                width: parent.width
                visible: root.controller.hasChallenge
                controller: root.controller
                onRulesRequested: root.rulesRequested()
                onExplanationRequested: type => root.explanationRequested(type)
            }
            TodayTargetCard {
                objectName: "todayTargetCard"
                width: parent.width
                visible: !root.controller.hasChallenge
                controller: root.controller
                onExplanationRequested: type => root.explanationRequested(type)
            }
            AppCardBackground {
                id: calendarCard
                objectName: "calendarCard"
                width: parent.width
                isDarkMode: Tokens.dark
                useGradient: true
                padding: Tokens.spacingSmall

                Column {
                    id: calendarColumn
                    width: parent.width
                    topPadding: Tokens.spacingSmall
                    bottomPadding: Tokens.spacingSmall
                    spacing: Tokens.spacingMedium
                    Row {
                        id: calendarHeader
                        leftPadding: Tokens.spacingMedium
                        spacing: Tokens.spacingSmall
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 4
                            height: 16
                            radius: Tokens.radiusMicro
                            color: Tokens.primary
                        }
                        Text {
                            text: "打卡日历"
                            font.pixelSize: CheckInStyle.headerSize
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: CheckInStyle.heading(Tokens.dark)
                        }
                    }
                    // The whole card fits the body's view, so a scroll to the calendar shows the
                    // entire month on a wide window too (a short window scrolls to it instead:
                    // the cells keep a readable size).
                    CheckInCalendarWidget {
                        objectName: "calendar"
                        width: parent.width
                        maxHeight: body.height - 2 * Tokens.spacingSmall - 2 * (calendarCard.margin + calendarCard.padding) - calendarColumn.topPadding
                                   - calendarColumn.bottomPadding - calendarHeader.height - calendarColumn.spacing
                        controller: root.controller
                    }
                }
            }
        }
    }
    UnifiedSliverRefreshControl {
        objectName: "checkInRefresh"
        flickable: body
        refreshAction: () => new Promise(resolve => root.controller.refresh(resolve))
    }

    // The bottom bar over a soft shadow cast upwards.
    ShadowOf {
        target: bottomBar
        shadow: ({color: Tokens.alpha("black", 0.08), x: 0, y: -2, blur: 10, spread: 0})
    }
    Rectangle {
        id: bottomBar
        objectName: "checkInBottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: button.height + Tokens.spacingLarge + 36
        color: CheckInStyle.surface(Tokens.dark)

        Rectangle {
            id: button
            readonly property var look: CheckInStyle.checkInButton(root.controller.buttonState, Tokens.dark)
            objectName: "checkInButton"
            x: (parent.width - button.width) / 2
            y: Tokens.spacingLarge
            width: parent.width - 2 * Tokens.spacingLarge
            // Taller when a large text wraps the label.
            height: Math.max(50, buttonFace.implicitHeight + 2 * Tokens.spacingSmall)
            radius: CheckInStyle.buttonRadius
            color: button.look.background.valid ? button.look.background : Tokens.primary

            BusyIndicatorRing {
                anchors.centerIn: parent
                visible: root.controller.buttonState === "checkingIn"
            }
            Row {
                id: buttonFace
                anchors.centerIn: parent
                visible: root.controller.buttonState !== "checkingIn"
                spacing: Tokens.spacingSmall
                AppIcon {
                    id: buttonIcon
                    anchors.verticalCenter: parent.verticalCenter
                    name: CheckInStyle.icon(button.look.icon)
                    size: Tokens.iconSizeLarge
                    color: "white"
                }
                Text {
                    objectName: "checkInButtonText"
                    anchors.verticalCenter: parent.verticalCenter
                    // On one line while it fits beside the icon, else over as many as it takes.
                    width: Math.min(implicitWidth, button.width - 2 * Tokens.spacingLarge - buttonIcon.width - buttonFace.spacing)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    text: button.look.text
                    font.pixelSize: CheckInStyle.buttonTextSize
                    font.bold: true
                    font.letterSpacing: 1
                    font.family: Tokens.fontFamily
                    color: "white"
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.controller.pressCheckIn()
            }
        }
    }
}
