import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.VocabularyStore

// No books: the no-results view with a refresh, or, signed out, the login view.
ColumnLayout {
    id: root

    required property VocabularyStoreController controller

    spacing: Tokens.spacingMedium

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Tokens.spacingXLarge
        width: 88; height: 88; radius: height / 2
        // Signed out the person sits in a circle; no results show the store icon large, on its own.
        color: root.controller.isLoggedIn ? "transparent" : Tokens.alpha(Tokens.primary, 0.1)
        AppIcon {
            objectName: "emptyIcon"
            anchors.centerIn: parent
            name: root.controller.isLoggedIn ? "store" : "person"
            size: root.controller.isLoggedIn ? 80 : Tokens.glyphSizeXLarge
            color: root.controller.isLoggedIn ? Tokens.alpha(Tokens.primary, 0.6) : Tokens.primary
        }
    }
    Text {
        objectName: "emptyTitle"
        Layout.alignment: Qt.AlignHCenter
        text: root.controller.isLoggedIn ? "未找到相关词书" : "请先登录"
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeTitle
        font.bold: true
        color: Tokens.text
    }
    Text {
        objectName: "emptyText"
        Layout.alignment: Qt.AlignHCenter
        horizontalAlignment: Text.AlignHCenter
        text: root.controller.isLoggedIn ? "请尝试调整筛选条件或搜索其他关键词" : "登录后即可浏览词书商店\n发现更多精彩的学习内容"
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeBody
        color: Tokens.secondaryText
    }
    KitButton {
        objectName: "emptyButton"
        Layout.alignment: Qt.AlignHCenter
        text: root.controller.isLoggedIn ? "刷新数据" : "去登录"
        iconName: root.controller.isLoggedIn ? "refresh" : "login"
        onClicked: root.controller.isLoggedIn ? root.controller.refresh() : root.controller.openLogin()
    }
}
