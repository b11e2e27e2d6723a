import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets

// The guest's card at the top of the me tab: an invitation to sign in, opening "/login".
Rectangle {
    id: root
    objectName: "loginCtaCard"

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingXLarge
    radius: Tokens.radiusXLarge
    color: Tokens.card
    border.color: Tokens.border

    ColumnLayout {
        id: column
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge
        width: root.width - 2 * Tokens.spacingXLarge
        spacing: Tokens.spacingSmall
        Text {
            text: "登录 Zorkamo"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeTitle
            font.bold: true
            color: Tokens.text
        }
        Text {
            Layout.fillWidth: true
            text: "登录后同步学习记录、查看统计与排行"
            wrapMode: Text.Wrap
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            color: Tokens.secondaryText
        }
        Rectangle {
            objectName: "loginButton"
            Layout.topMargin: Tokens.spacingSmall
            Layout.preferredWidth: 140
            Layout.preferredHeight: Tokens.buttonHeight
            radius: Tokens.radiusPill
            color: Tokens.primary
            Text {
                anchors.centerIn: parent
                text: "立即登录"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                font.bold: true
                color: "white"
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: Router.to(Routes.login)
    }
}
