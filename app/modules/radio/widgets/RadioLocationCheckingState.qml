import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets

// While the region check runs.
Item {
    id: root
    objectName: "radioLocatingState"

    Column {
        anchors.centerIn: parent
        spacing: Tokens.spacingLarge
        LoadingAnimation {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 2
            scale: 1.2
        }
        RadioStateText {
            anchors.horizontalCenter: parent.horizontalCenter
            maxWidth: root.width - 2 * Tokens.spacingXLarge
            title: "正在定位"
            lines: ["获取地区电台信息中..."]
        }
    }
}
