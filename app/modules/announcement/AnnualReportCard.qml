import QtQuick
import Zorkamo.Widgets
import Zorkamo.Announcement

// The annual-report card over the announcements: red from the top left corner to the bottom right
// over its red shadow, the calendar tile, "<year>年度报告" and an arrow. A tap opens the report.
Item {
    id: root

    required property AnnouncementController controller

    height: reportRow.implicitHeight + 2 * Tokens.spacingXLarge
    ShadowOf {
        target: reportFace
        shadow: ({color: Tokens.alpha(AnnouncementStyle.reportFrom, 0.3), x: 0, y: 6, blur: 16, spread: 0})
        cornerRadius: Tokens.radiusXLarge
    }
    RoundedClip {
        id: reportFace
        anchors.fill: parent
        radius: Tokens.radiusXLarge
        DiagonalGradient {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: AnnouncementStyle.reportFrom }
                GradientStop { position: 1; color: AnnouncementStyle.reportTo }
            }
        }
    }
    Row {
        id: reportRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Tokens.spacingXLarge
        anchors.rightMargin: Tokens.spacingXLarge
        spacing: Tokens.spacingLarge
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            radius: Tokens.radiusMedium
            color: Tokens.alpha("white", 0.2)
            AppIcon {
                anchors.centerIn: parent
                name: "calendar_month"
                size: Tokens.fontSizeTitle
                color: "white"
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: reportRow.width - 48 - arrow.width - 2 * reportRow.spacing
            spacing: Tokens.spacingTiny
            Text {
                objectName: "annualReportTitle"
                text: root.controller.annualReportYear + "年度报告"
                textFormat: Text.PlainText
                color: "white"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.Bold
            }
            Text {
                text: "查看你的年度学习数据"
                textFormat: Text.PlainText
                color: Tokens.alpha("white", 0.85)
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
            }
        }
        AppIcon {
            id: arrow
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow_forward_ios"
            size: Tokens.fontSizeTitle
            color: "white"
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.controller.openAnnualReport()
    }
}
