import QtQuick
import Zorkamo.Widgets

// The announcements button of the app bar with the unread count.
Item {
    id: root
    objectName: "messageButton"

    property int count: 0
    property real size: 44
    signal tapped()

    implicitWidth: root.size
    implicitHeight: root.size

    UnifiedAppBarButton {
        anchors.centerIn: parent
        icon: "✉"
        tooltip: root.count > 0 ? "您有" + root.count + "条未读消息" : "站内信"
        onPressed: root.tapped()
    }
    Rectangle {
        objectName: "unreadBadge"
        visible: root.count > 0
        anchors.right: parent.right
        anchors.top: parent.top
        width: Math.max(height, badgeText.implicitWidth + Tokens.spacingSmall)
        height: badgeText.implicitHeight + 2
        radius: height / 2
        color: Tokens.error
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: root.count > 99 ? "99+" : String(root.count)
            font.pixelSize: Tokens.fontSizeCaption
            font.bold: true
            color: "white"
        }
    }
}
