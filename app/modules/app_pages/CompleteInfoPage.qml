import QtQuick
import Zorkamo.Widgets

// The placeholder of the profile completion: one centred line. The bar carries only the way back
// to the page that opened it, which a desktop has no system gesture or key for.
AppPage {
    id: root
    property var route

    Text {
        anchors.centerIn: parent
        text: "用户信息完善页面 - 待实现"
        font.pixelSize: Tokens.fontSizeSmall
        font.family: Tokens.fontFamily
        color: Tokens.text
    }
}
