import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "今日数据": today's words and time, with "打卡分享" while there is anything to share.
StatisticsCard {
    id: root

    required property var cards
    required property LearningStatisticsController controller

    objectName: "todayStatisticsCard"
    title: "今日数据"
    icon: "today"

    trailing: Rectangle {
        objectName: "shareChip"
        visible: root.cards.today.canShare
        implicitWidth: chipRow.implicitWidth + 24
        implicitHeight: chipRow.implicitHeight + 12
        radius: Tokens.radiusSmall
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Tokens.primary }
            GradientStop { position: 1; color: Tokens.secondary }
        }
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 4
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "share"
                size: 16
                color: "white"
            }
            Text {
                text: "打卡分享"
                font.pixelSize: Tokens.fontSizeCaption
                font.weight: Font.DemiBold
                font.family: Tokens.fontFamily
                color: "white"
            }
        }
        // A white ink spreading from the touch while the chip is pressed.
        InkRipple {
            id: shareInk
            anchors.fill: parent
            radius: parent.radius
            color: Tokens.alpha("white", 0.3)
            opacity: 0
        }
        ParallelAnimation {
            id: spreadShareInk
            NumberAnimation { target: shareInk; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
            NumberAnimation { target: shareInk; property: "opacity"; to: 1; duration: Tokens.durationFast }
        }
        NumberAnimation {
            id: fadeShareInk
            target: shareInk
            property: "opacity"
            to: 0
            duration: Tokens.durationMedium
        }
        MouseArea {
            anchors.fill: parent
            onPressed: mouse => {
                fadeShareInk.stop()
                shareInk.center = Qt.point(mouse.x, mouse.y)
                spreadShareInk.restart()
            }
            onReleased: fadeShareInk.restart()
            onCanceled: fadeShareInk.restart()
            onClicked: root.controller.shareDailyCheckIn()
        }
    }

    Item { implicitHeight: 20 }
    RowLayout {
        Layout.fillWidth: true
        StatItem {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            icon: "menu_book"
            accent: Tokens.primary
            label: "今日学习"
            unit: "个"
            value: root.cards.today.words
        }
        StatItem {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            icon: "timer"
            accent: StatisticsStyle.red()
            label: "今日时长"
            unit: ""
            value: root.cards.today.duration
        }
    }
}
