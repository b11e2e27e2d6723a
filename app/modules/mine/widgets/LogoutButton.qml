pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Mine

// The sign-out bar at the bottom of the me tab. A tap asks first ("确认退出"); "取消" or a tap
// outside the dialog changes nothing, "确认退出" closes the dialog and then signs out through the
// host (`logout`).
Rectangle {
    id: root
    objectName: "logoutButton"

    signal logout()

    readonly property alias dialogOpen: dialog.opened

    implicitHeight: Tokens.buttonHeight + Tokens.spacingMedium
    radius: Tokens.radiusLarge
    color: Tokens.alpha(MineCardsStyle.danger, Tokens.dark ? 0.16 : 0.08)
    border.color: Tokens.alpha(MineCardsStyle.danger, 0.3)

    Row {
        anchors.centerIn: parent
        spacing: Tokens.spacingSmall
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "logout"
            size: Tokens.fontSizeTitle
            color: MineCardsStyle.danger
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "退出登录"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeMedium
            font.bold: true
            color: MineCardsStyle.danger
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: dialog.open()
    }

    Popup {
        id: dialog
        objectName: "logoutDialog"
        modal: true
        dim: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        parent: Overlay.overlay
        anchors.centerIn: Overlay.overlay
        width: Math.min(340, (parent ? parent.width : 340) - 2 * Tokens.spacingXXLarge)
        padding: Tokens.spacingXLarge

        background: Rectangle {
            radius: Tokens.radiusXLarge
            color: Tokens.card
        }

        // qmllint disable deferred-property-id
        contentItem: ColumnLayout {
            spacing: Tokens.spacingLarge
            RowLayout {
                spacing: Tokens.spacingMedium
                Rectangle {
                    Layout.preferredWidth: 36
                    Layout.preferredHeight: 36
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(MineCardsStyle.orange, 0.15)
                    AppIcon {
                        anchors.centerIn: parent
                        name: "logout"
                        size: Tokens.fontSizeTitle
                        color: MineCardsStyle.orange
                    }
                }
                Text {
                    text: "确认退出"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    color: Tokens.text
                }
            }
            Text {
                Layout.fillWidth: true
                text: "您确定要退出登录吗？退出后需要重新登录才能使用应用功能。"
                wrapMode: Text.Wrap
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                color: Tokens.secondaryText
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: Tokens.spacingMedium
                Rectangle {
                    objectName: "logoutCancel"
                    implicitWidth: cancelText.implicitWidth + 2 * Tokens.spacingLarge
                    implicitHeight: Tokens.buttonHeight - 4
                    radius: Tokens.radiusMedium
                    color: "transparent"
                    Text {
                        id: cancelText
                        anchors.centerIn: parent
                        text: "取消"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        color: Tokens.secondaryText
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: dialog.close()
                    }
                }
                Rectangle {
                    objectName: "logoutConfirm"
                    implicitWidth: confirmText.implicitWidth + 2 * Tokens.spacingXLarge
                    implicitHeight: Tokens.buttonHeight - 4
                    radius: Tokens.radiusMedium
                    // A deeper shade of the orange, the same in both themes: white does not read on
                    // the bright one.
                    color: Qt.darker(MineCardsStyle.orange, 1.3)
                    Text {
                        id: confirmText
                        objectName: "logoutConfirmLabel"
                        anchors.centerIn: parent
                        text: "确认退出"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        font.bold: true
                        color: "white"
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            dialog.close()
                            root.logout()
                        }
                    }
                }
            }
        }
    }
}
