import QtQuick
import Zorkamo.Widgets
import Zorkamo.Announcement

// "点击加载更多" under the announcements, or the loading animation while a page is on its way.
// Further pages come only on this tap.
Item {
    id: root

    required property AnnouncementController controller

    height: 48
    LoadingAnimation {
        anchors.centerIn: parent
        visible: root.controller.isLoadingData
        size: 1
    }
    Row {
        anchors.centerIn: parent
        visible: !root.controller.isLoadingData
        spacing: Tokens.spacingTiny
        Text {
            objectName: "loadMoreText"
            anchors.verticalCenter: parent.verticalCenter
            text: "点击加载更多"
            textFormat: Text.PlainText
            color: Tokens.primary
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow_downward"
            size: Tokens.fontSizeBody + 2
            color: Tokens.primary
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: !root.controller.isLoadingData
        onClicked: root.controller.loadMoreAnnouncements()
    }
}
