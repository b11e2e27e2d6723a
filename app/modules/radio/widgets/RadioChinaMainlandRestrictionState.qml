import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Radio

// The restriction view. Three quick taps on its icon call the unlock (no visible response).
Item {
    id: root
    objectName: "radioRestrictionState"

    signal unlock()
    signal contactService()

    RadioUnlockTaps {
        id: taps
        onUnlocked: root.unlock()
    }

    Column {
        anchors.centerIn: parent
        spacing: Tokens.spacingLarge
        AppIcon {
            objectName: "radioRestrictionIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            name: "public_off"
            size: 64
            color: Tokens.secondaryText
            opacity: 0.4
            MouseArea {
                anchors.fill: parent
                onClicked: taps.tap()
            }
        }
        RadioStateText {
            anchors.horizontalCenter: parent.horizontalCenter
            maxWidth: root.width - 2 * Tokens.spacingXLarge
            title: "暂不支持该地区"
            lines: ["抱歉，电台功能目前仅面向海外用户开放", "检测到您位于中国大陆地区"]
        }
        Button {
            objectName: "radioServiceButton"
            anchors.horizontalCenter: parent.horizontalCenter
            flat: true
            text: "咨询客服"
            font.family: Tokens.fontFamily
            // In the theme's primary colour, readable in both modes.
            contentItem: Text {
                text: "咨询客服"
                color: Tokens.primary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.DemiBold
                font.family: Tokens.fontFamily
            }
            background: Item {}
            onClicked: root.contactService()
        }
    }
}
