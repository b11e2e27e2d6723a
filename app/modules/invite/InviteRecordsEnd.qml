import QtQuick
import Zorkamo.Widgets
import Zorkamo.Invite

// What follows the rows: "暂无邀请记录" in their place while there are none, and the text button
// "加载更多" while the server has more. The button takes no press while a page is on its way.
Column {
    id: root

    required property InviteController controller

    spacing: Tokens.spacingMedium

    Column {
        objectName: "emptyRecords"
        visible: root.controller.recordCount === 0
        width: parent.width
        topPadding: Tokens.spacingXXLarge
        bottomPadding: Tokens.spacingXXLarge
        spacing: Tokens.spacingMedium
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "people_outline"
            color: Tokens.secondaryText
            size: Tokens.fontSizeDisplay
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无邀请记录"
            textFormat: Text.PlainText
            color: Tokens.secondaryText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
        }
    }

    KitButton {
        objectName: "loadMore"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.controller.hasMore
        kind: "text"
        text: "加载更多"
        enabled: !root.controller.isLoadingRecords
        onClicked: root.controller.requestMore()
    }
}
