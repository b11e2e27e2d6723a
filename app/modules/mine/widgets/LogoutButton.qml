import QtQuick
import Zorkamo.Widgets

// The me tab's sign-out button; the page asks for confirmation before it signs out.
Rectangle {
    id: root
    objectName: "logoutButton"

    signal tapped()

    implicitHeight: Tokens.buttonHeight + Tokens.spacingSmall
    radius: Tokens.radiusLarge
    color: Tokens.alpha(Tokens.error, 0.08)
    border.color: Tokens.alpha(Tokens.error, 0.3)

    Text {
        anchors.centerIn: parent
        text: "退出登录"
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeMedium
        font.bold: true
        color: Tokens.error
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
