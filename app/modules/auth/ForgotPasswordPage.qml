import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Terms
import Zorkamo.Auth

// "/retrievePw": the registered address, the send-code button with its countdown, and once a
// code was sent the code, the new password and "重置密码".
AppPage {
    id: root

    required property ForgotPasswordController controller
    required property RouteContext route

    title: "找回密码"

    // The card is centred while it fits and scrolls when it does not.
    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: Math.max(flick.height, card.height + Tokens.spacingHuge)
        clip: true
        Rectangle {
            id: card
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(Tokens.spacingLarge, (flick.height - card.height) / 2)
            width: Math.min(root.width - 2 * Tokens.spacingXLarge,
                            Screens.isDesktop ? 500 : (Screens.isTabletLandscape ? 450 : root.width))
            height: column.implicitHeight + 2 * Tokens.spacingXXLarge
            radius: Tokens.radiusXXLarge
            color: Tokens.card
            border.color: Tokens.border
            ColumnLayout {
                id: column
                anchors.fill: parent
                anchors.margins: Tokens.spacingXXLarge
                spacing: Tokens.spacingLarge

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 72
                    implicitHeight: 72
                    radius: height / 2
                    color: Tokens.alpha(Tokens.primary, 0.12)
                    AppIcon { anchors.centerIn: parent; name: "lock_reset"; size: 36; color: Tokens.primary }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "重置密码"
                    font.pixelSize: Tokens.fontSizeDisplay
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "请输入您的注册邮箱，我们将向您发送验证码以重置密码"
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
                AuthField {
                    objectName: "resetEmail"
                    Layout.fillWidth: true
                    label: "电子邮箱"
                    hint: "请输入您的注册邮箱"
                    icon: "mail"
                    email: true
                    text: root.controller.email
                    onEdited: value => root.controller.email = value
                }
                // Leaves the keys in the address field: a refused address is corrected there.
                KitButton {
                    objectName: "sendCodeButton"
                    focusPolicy: Qt.NoFocus
                    Layout.fillWidth: true
                    implicitHeight: 48
                    enabled: !root.controller.isLoading && root.controller.countdown === 0
                    text: root.controller.isLoading ? "" : root.controller.countdownText
                    onClicked: root.controller.startSendCode()
                    ButtonLoading {
                        objectName: "sendCodeSpinner"
                        anchors.centerIn: parent
                        visible: root.controller.isLoading
                    }
                }
                Text {
                    objectName: "resendLine"
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.controller.countdown > 0
                    text: root.controller.countdown + "秒后可重新发送"
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
                ColumnLayout {
                    objectName: "resetSection"
                    Layout.fillWidth: true
                    visible: root.controller.isCodeSent
                    spacing: Tokens.spacingLarge
                    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Tokens.border }
                    AuthField {
                        objectName: "resetCode"
                        Layout.fillWidth: true
                        label: "验证码"
                        hint: "请输入验证码"
                        icon: "shield"
                        digitsOnly: true
                        text: root.controller.code
                        onEdited: value => root.controller.code = value
                    }
                    AuthField {
                        objectName: "resetPassword"
                        Layout.fillWidth: true
                        label: "新密码"
                        hint: "请设置新密码 (至少6位)"
                        icon: "lock"
                        text: root.controller.newPassword
                        onEdited: value => root.controller.newPassword = value
                        password: true
                        showEye: false
                    }
                    // Nor does the reset take them: a refused entry is corrected where it was typed.
                    KitButton {
                        objectName: "resetButton"
                        focusPolicy: Qt.NoFocus
                        Layout.fillWidth: true
                        implicitHeight: 48
                        enabled: !root.controller.isLoading
                        text: root.controller.isLoading ? "" : "重置密码"
                        onClicked: root.controller.startSubmit()
                        ButtonLoading {
                            objectName: "resetSpinner"
                            anchors.centerIn: parent
                            visible: root.controller.isLoading
                        }
                    }
                }
            }
        }
    }
}
