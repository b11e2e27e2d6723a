import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// A wide pill-shaped flat button, such as the developer page's "清除本地日志".
Button {
    id: root

    required property string label
    property color color: LoadingStyles.buttonColor()

    implicitWidth: Math.max(343, contentItem.implicitWidth)
    implicitHeight: Math.max(48, contentItem.implicitHeight)
    padding: 0
    flat: true

    contentItem: Text {
        text: root.label
        font.pixelSize: Tokens.fontSizeMedium
        font.family: Tokens.fontFamily
        color: "black"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        objectName: "pillBackground"
        radius: Tokens.radiusPill
        color: root.color
    }
}
