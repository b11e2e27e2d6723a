import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Auth

// The phone's e-mail sign-in, pushed from "/login": the same form in one card, at most 500 wide
// on a desktop window and 450 on a tablet in landscape.
AppPage {
    id: root

    appBar.visible: false
    hideBackButton: true

    required property LoginController controller
    required property RouteContext route

    TopNavigation {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Tokens.spacingXLarge
        z: 1
        question: "没有账号? "
        action: "立即注册"
        onActionTapped: Router.to(Routes.registerPage)
    }
    // The card is centred below the top bar while it fits and scrolls when it does not; scrolled,
    // it goes out of sight under the bar's band, not over it.
    Flickable {
        id: flick
        anchors.fill: parent
        anchors.topMargin: 44 + 2 * Tokens.spacingXLarge
        clip: true
        contentHeight: Math.max(height, card.height + Tokens.spacingHuge)
        Rectangle {
            id: card
            objectName: "loginCard"
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(0, (flick.height - card.height - Tokens.spacingHuge) / 2)
            width: Math.min(root.width - 2 * Tokens.spacingXLarge,
                            Screens.isDesktop ? 500 : (Screens.isTabletLandscape ? 450 : root.width))
            height: cardColumn.implicitHeight + 2 * Tokens.spacingXXLarge
            radius: Tokens.radiusXXLarge
            color: Tokens.card
            border.color: Tokens.border
            ColumnLayout {
                id: cardColumn
                anchors.fill: parent
                anchors.margins: Tokens.spacingXXLarge
                spacing: Tokens.spacingXLarge
                WelcomeSection { Layout.fillWidth: true; title: "邮箱登录"; subtitle: "使用邮箱和密码登录您的账号" }
                LoginForm { Layout.fillWidth: true; controller: root.controller }
            }
        }
    }
}
