import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Auth

// The sign-in form of the desktop card and of the e-mail page: e-mail with domain completion,
// password with its eye, "忘记密码?", the agreement row and the login button.
ColumnLayout {
    id: root

    required property LoginController controller

    spacing: Tokens.spacingLarge

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6
        // In line with the password field's label and box (AuthField).
        Text {
            Layout.leftMargin: Tokens.spacingTiny
            text: "邮箱"
            font.pixelSize: Tokens.fontSizeLabel
            font.weight: Font.DemiBold
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Screens.isLargeScreen ? 56 : 52
            radius: Tokens.radiusLarge
            color: Tokens.dark ? Tokens.alpha("white", 0.05) : "white"
            border.color: Tokens.border
            EmailAutocompleteField {
                objectName: "loginEmail"
                anchors.fill: parent
                hintText: "请输入您的邮箱"
                contentPadding: 14
                horizontalPadding: 16
                hintColor: Tokens.alpha(Tokens.secondaryText, 0.5)
                font: Qt.font({ pixelSize: Tokens.fontSizeBody, weight: Font.Medium, family: Tokens.fontFamily })
                hintFont: Qt.font({ pixelSize: Tokens.fontSizeSmall, family: Tokens.fontFamily })
                text: root.controller.email
                onTextChanged: root.controller.email = text
            }
        }
    }
    AuthField {
        objectName: "loginPassword"
        Layout.fillWidth: true
        label: "密码"
        hint: "请输入您的密码"
        password: true
        revealed: root.controller.isPasswordVisible
        text: root.controller.password
        onEdited: value => root.controller.password = value
        onRevealToggled: root.controller.togglePasswordVisibility()
    }
    Text {
        Layout.alignment: Qt.AlignRight
        text: "忘记密码?"
        color: Tokens.primary
        font.pixelSize: Tokens.fontSizeSmall
        font.family: Tokens.fontFamily
        TapHandler { onTapped: Router.to(Routes.retrievePw) }
    }
    AgreementRow {
        Layout.fillWidth: true
        agreed: root.controller.isAgreed
        onToggled: root.controller.toggleAgreement()
        onUserAgreement: root.controller.openUserAgreement()
        onPrivacyPolicy: root.controller.openPrivacyPolicy()
    }
    GradientButton {
        objectName: "loginButton"
        Layout.fillWidth: true
        label: "立即登录"
        busy: root.controller.isLoading
        onTapped: root.controller.startLogin()
    }
}
