import QtQuick
import Zorkamo.Widgets
import Zorkamo.CheckIn

// The wide action button of the check-in dialogs: 48 high with fully rounded ends, the icon (when
// given) before the bold text, white on `color` (the primary colour by default).
Rectangle {
    id: root

    required property string text
    property string icon: ""
    property color tone: Tokens.primary

    signal pressed()

    width: parent ? parent.width : 0
    height: 48
    radius: height / 2
    color: root.tone

    Row {
        anchors.centerIn: parent
        spacing: Tokens.spacingSmall
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon !== ""
            name: CheckInStyle.icon(root.icon)
            size: Tokens.iconSizeMedium
            color: "white"
        }
        Text {
            text: root.text
            font.pixelSize: CheckInStyle.headerSize
            font.bold: true
            font.family: Tokens.fontFamily
            color: "white"
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.pressed()
    }
}
