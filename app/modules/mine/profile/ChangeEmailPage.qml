pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Mine

// "/change-email" ("修改邮箱"): the current address, the new one with its code, the current
// password (not for an account signed in through another service), an optional new password,
// "确认修改" and a tip. At most 600 wide on a desktop-sized window.
AppPage {
    id: root
    objectName: "changeEmailPage"

    required property ChangeEmailController controller
    required property RouteContext route

    title: "修改邮箱"

    component FieldBox: ColumnLayout {
        id: box
        required property string label
        default property alias field: holder.data
        Layout.fillWidth: true
        spacing: Tokens.spacingSmall
        Text {
            text: box.label
            textFormat: Text.PlainText
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeBody
            font.weight: Font.DemiBold
            font.family: Tokens.fontFamily
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 56
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.secondaryText, 0.08)
            RowLayout {
                id: holder
                anchors.fill: parent
                anchors.leftMargin: Tokens.spacingMedium
                anchors.rightMargin: Tokens.spacingSmall
                spacing: Tokens.spacingSmall
            }
        }
    }

    component Glyph: AppIcon {
        color: Tokens.primary
        size: Tokens.fontSizeBody
    }

    component Input: HintFittingField {
        Layout.fillWidth: true
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Tokens.spacingLarge
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        ColumnLayout {
            id: column
            width: Screens.isDesktop ? Math.min(600, flick.width - 2 * Tokens.spacingLarge) : flick.width - 2 * Tokens.spacingLarge
            x: (flick.width - width) / 2
            y: Tokens.spacingLarge
            spacing: Tokens.spacingLarge

            // The address the account has now.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: currentRow.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.card
                border.color: Tokens.border
                RowLayout {
                    id: currentRow
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        implicitWidth: 48
                        implicitHeight: 48
                        radius: Tokens.radiusPill
                        color: Tokens.alpha(Tokens.primary, 0.12)
                        Glyph { anchors.centerIn: parent; name: "email"; size: Tokens.fontSizeTitle }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Tokens.spacingTiny
                        Text { text: "当前绑定邮箱"; textFormat: Text.PlainText; color: Tokens.secondaryText; font.pixelSize: Tokens.fontSizeSmall; font.family: Tokens.fontFamily }
                        Text {
                            objectName: "currentEmail"
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                            text: root.controller.currentEmail === "" ? "未绑定" : root.controller.currentEmail
                            textFormat: Text.PlainText
                            color: Tokens.text
                            font.pixelSize: Tokens.fontSizeMedium
                            font.weight: Font.Bold
                            font.family: "monospace"
                        }
                    }
                }
            }

            // The form.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: form.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.card
                border.color: Tokens.border
                ColumnLayout {
                    id: form
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge
                    width: parent.width - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingLarge
                    RowLayout {
                        spacing: Tokens.spacingSmall
                        Rectangle { implicitWidth: 4; implicitHeight: Tokens.fontSizeMedium; radius: Tokens.radiusTiny; color: Tokens.primary }
                        Text { text: "新邮箱信息"; textFormat: Text.PlainText; color: Tokens.text; font.pixelSize: Tokens.fontSizeMedium; font.weight: Font.Bold; font.family: Tokens.fontFamily }
                    }
                    FieldBox {
                        label: "新邮箱地址"
                        Glyph { name: "email" }
                        Input {
                            id: emailInput
                            objectName: "newEmailInput"
                            placeholderText: "请输入新邮箱地址"
                            inputMethodHints: Qt.ImhEmailCharactersOnly
                            text: root.controller.newEmail
                            onTextEdited: root.controller.newEmail = emailInput.text
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Tokens.spacingSmall
                        Text { text: "验证码"; textFormat: Text.PlainText; color: Tokens.text; font.pixelSize: Tokens.fontSizeBody; font.weight: Font.DemiBold; font.family: Tokens.fontFamily }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Tokens.spacingSmall
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: 56
                                radius: Tokens.radiusMedium
                                color: Tokens.alpha(Tokens.secondaryText, 0.08)
                                RowLayout {
                                    anchors.fill: parent
                                    anchors.leftMargin: Tokens.spacingMedium
                                    spacing: Tokens.spacingSmall
                                    Glyph { name: "verified_user" }
                                    Input {
                                        id: codeInput
                                        objectName: "codeInput"
                                        placeholderText: "输入验证码"
                                        maximumLength: 6
                                        inputMethodHints: Qt.ImhDigitsOnly
                                        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,6}/ }
                                        text: root.controller.code
                                        onTextEdited: root.controller.code = codeInput.text
                                    }
                                }
                            }
                            Rectangle {
                                id: sendButton
                                objectName: "sendCodeButton"
                                implicitWidth: Math.max(104, sendText.implicitWidth + 2 * Tokens.spacingLarge)
                                implicitHeight: 56
                                radius: Tokens.radiusMedium
                                color: root.controller.canSend ? Tokens.primary : Tokens.alpha(Tokens.primary, 0.4)
                                ButtonLoading {
                                    anchors.centerIn: parent
                                    visible: root.controller.isSending
                                    width: 20
                                    height: 20
                                }
                                Text {
                                    id: sendText
                                    objectName: "sendCodeText"
                                    anchors.centerIn: parent
                                    visible: !root.controller.isSending
                                    text: root.controller.sendButtonText
                                    textFormat: Text.PlainText
                                    color: "white"
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.weight: Font.DemiBold
                                    font.family: Tokens.fontFamily
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    enabled: root.controller.canSend
                                    onClicked: root.controller.startSendCode()
                                }
                            }
                        }
                    }
                    FieldBox {
                        objectName: "passwordBox"
                        visible: !root.controller.isThirdPartyLogin
                        label: "当前密码"
                        Glyph { name: "lock" }
                        Input {
                            id: passwordInput
                            objectName: "passwordInput"
                            placeholderText: "验证身份需输入当前密码"
                            echoMode: root.controller.isPasswordVisible ? TextInput.Normal : TextInput.Password
                            passwordCharacter: "•"
                            text: root.controller.password
                            onTextEdited: root.controller.password = passwordInput.text
                        }
                        // The eye shows or hides what is typed and leaves the keys in the field.
                        KitToolButton {
                            objectName: "passwordEye"
                            focusPolicy: Qt.NoFocus
                            tone: Tokens.secondaryText
                            iconName: root.controller.isPasswordVisible ? "visibility" : "visibility_off"
                            iconSize: Tokens.fontSizeTitle
                            onClicked: root.controller.togglePasswordVisibility()
                        }
                    }
                    FieldBox {
                        objectName: "newPasswordBox"
                        label: root.controller.isThirdPartyLogin ? "设置密码 (推荐)" : "新密码 (可选)"
                        Glyph { name: "vpn_key" }
                        Input {
                            id: newPasswordInput
                            objectName: "newPasswordInput"
                            placeholderText: root.controller.isThirdPartyLogin ? "设置密码" : "新密码"
                            echoMode: root.controller.isNewPasswordVisible ? TextInput.Normal : TextInput.Password
                            passwordCharacter: "•"
                            text: root.controller.newPassword
                            onTextEdited: root.controller.newPassword = newPasswordInput.text
                        }
                        KitToolButton {
                            objectName: "newPasswordEye"
                            focusPolicy: Qt.NoFocus
                            tone: Tokens.secondaryText
                            iconName: root.controller.isNewPasswordVisible ? "visibility" : "visibility_off"
                            iconSize: Tokens.fontSizeTitle
                            onClicked: root.controller.toggleNewPasswordVisibility()
                        }
                    }
                    Rectangle {
                        objectName: "submitButton"
                        Layout.fillWidth: true
                        implicitHeight: 54
                        radius: Tokens.radiusMedium
                        color: root.controller.isSubmitting ? Tokens.alpha(Tokens.primary, 0.5) : Tokens.primary
                        ButtonLoading {
                            anchors.centerIn: parent
                            visible: root.controller.isSubmitting
                            width: 20
                            height: 20
                        }
                        Text {
                            objectName: "submitText"
                            anchors.centerIn: parent
                            visible: !root.controller.isSubmitting
                            text: "确认修改"
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: Tokens.fontSizeMedium
                            font.weight: Font.Bold
                            font.family: Tokens.fontFamily
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: !root.controller.isSubmitting
                            onClicked: root.controller.startSubmit()
                        }
                    }
                }
            }

            // The tip.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: tip.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusMedium
                color: Tokens.alpha(Tokens.star, 0.15)
                border.color: Tokens.alpha(Tokens.star, 0.4)
                RowLayout {
                    id: tip
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingMedium
                    spacing: Tokens.spacingSmall
                    AppIcon { Layout.alignment: Qt.AlignTop; name: "info"; color: Tokens.star; size: Tokens.fontSizeBody }
                    Text {
                        objectName: "tipText"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: root.controller.isThirdPartyLogin ? "修改邮箱后可使用邮箱登录。建议设置密码以便后续登录。验证码将发送至新邮箱。"
                                                               : "为保障账号安全，需验证当前密码。验证码将发送至新邮箱。"
                        textFormat: Text.PlainText
                        color: Tokens.text
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                    }
                }
            }
        }
    }

    CustomLoading {
        anchors.centerIn: parent
        visible: root.controller.isSubmitting
    }
}
