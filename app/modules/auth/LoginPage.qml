pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Terms
import Zorkamo.Auth

// "/login": on large screens a card with the whole sign-in form; on phones the title section and
// the e-mail button, which leads to the e-mail page. What is typed lives in the controller, so a
// layout switch keeps it.
AppPage {
    id: root

    appBar.visible: false
    hideBackButton: true

    required property LoginController controller
    required property RouteContext route

    readonly property bool large: Screens.isLargeScreen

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

    // Desktop layout.
    Flickable {
        objectName: "desktopLayout"
        anchors.fill: parent
        // The layout not shown is out of use: a field of it that kept the keys after a resize
        // would change what was typed unseen.
        visible: root.large
        enabled: root.large
        contentHeight: Math.max(height, card.height + 2 * Tokens.spacingHuge)
        Rectangle {
            id: card
            anchors.centerIn: parent
            width: 480
            height: cardColumn.implicitHeight + 2 * 40
            radius: Tokens.radiusXXLarge
            color: Tokens.card
            border.color: Tokens.border
            ColumnLayout {
                id: cardColumn
                anchors.fill: parent
                anchors.margins: 40
                spacing: Tokens.spacingXXLarge
                WelcomeSection { Layout.fillWidth: true; title: "欢迎回来"; subtitle: "登录以继续您的学习之旅" }
                LoginForm {
                    Layout.fillWidth: true
                    controller: root.controller
                }
            }
        }
    }

    // Phone layout: the column scrolls below the top bar, centred while it fits.
    Flickable {
        id: mobileFlick
        objectName: "mobileLayout"
        anchors.fill: parent
        anchors.topMargin: 44 + 2 * Tokens.spacingXLarge
        visible: !root.large
        enabled: !root.large
        contentWidth: width
        contentHeight: Math.max(height, mobileColumn.implicitHeight + 2 * Tokens.spacingXLarge)
        clip: true
        ColumnLayout {
            id: mobileColumn
            x: Tokens.spacingHuge
            y: Math.max(Tokens.spacingXLarge, (mobileFlick.height - mobileColumn.implicitHeight) / 2)
            width: mobileFlick.width - 2 * Tokens.spacingHuge
            spacing: Tokens.spacingXLarge

            AppLogo { Layout.alignment: Qt.AlignHCenter; size: 96; radius: Tokens.radiusXLarge }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Zorkamo"
                font.pixelSize: Tokens.fontSizeBrand
                font.bold: true
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 48
                implicitHeight: 4
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tokens.primary }
                    GradientStop { position: 1; color: Tokens.secondary }
                }
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                // A line too long for a narrow phone at a large text size goes on to the next.
                wrapMode: Text.Wrap
                text: "专注于俄语学习\n让学习更高效，让进步更可见"
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
            Rectangle {
                objectName: "emailLoginButton"
                Layout.fillWidth: true
                implicitHeight: 52
                radius: Tokens.radiusLarge
                color: Tokens.primary
                Row {
                    anchors.centerIn: parent
                    spacing: Tokens.spacingSmall
                    AccountIcon { anchors.verticalCenter: parent.verticalCenter; name: "mail"; size: Tokens.iconSizeMedium; color: "white" }
                    Text { text: "使用邮箱登录"; color: "white"; font.pixelSize: Tokens.fontSizeMedium; font.bold: true; font.family: Tokens.fontFamily }
                }
                TapHandler { onTapped: root.controller.openEmailLogin() }
            }
            AgreementRow {
                Layout.fillWidth: true
                agreed: root.controller.isAgreed
                onToggled: root.controller.toggleAgreement()
                onUserAgreement: root.controller.openUserAgreement()
                onPrivacyPolicy: root.controller.openPrivacyPolicy()
            }
        }
    }
}
