import QtQuick
import Zorkamo.Widgets

// The red "网络" button at the bottom right of its parent, 16 from the right and 100 from the
// bottom, shown only while the network monitor reports no connection. A tap checks again; the
// button goes away by itself once the network is back. Takes no room while hidden.
Item {
    id: root
    anchors.fill: parent

    NetworkStatusState {
        id: status
    }

    visible: !status.networkAvailable

    ShadowOf {
        target: button
        shadow: ({ color: KitPalette.color("offlineButtonShadow"), x: 0, y: 4, blur: 8, spread: 0 })
        cornerRadius: 28
    }

    Rectangle {
        id: button
        objectName: "networkStatusButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 16
        anchors.bottomMargin: 100
        width: 56
        height: 56
        radius: 28
        color: KitPalette.color("offlineButton")
        scale: tap.pressed ? 0.94 : 1
        opacity: status.checking ? 0.8 : 1
        Behavior on scale { NumberAnimation { duration: Tokens.durationFast } }

        Column {
            anchors.centerIn: parent
            spacing: 0
            KitIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "wifiOff"
                size: 24
                color: "white"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "网络"
                font.family: Tokens.fontFamily
                font.pixelSize: 10
                font.weight: Font.Medium
                color: "white"
            }
        }

        // A mouse area, not a tap handler: the tap must not reach the page under the button.
        MouseArea {
            id: tap
            anchors.fill: parent
            onClicked: status.recheck()
        }
    }
}
