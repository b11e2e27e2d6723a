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

    // Centred while it fits; on a window too short for it the view scrolls, shown from its top.
    Flickable {
        id: scroller
        objectName: "radioRestrictionScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 2 * Tokens.spacingLarge)
        interactive: scroller.contentHeight > scroller.height + 0.5
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            x: (scroller.width - width) / 2
            y: (scroller.contentHeight - height) / 2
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
}
