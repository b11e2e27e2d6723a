import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets

// While the first directory request runs.
Item {
    id: root
    objectName: "radioLoadingState"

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
            title: "连接中"
            lines: ["正在加载电台列表..."]
        }
    }
}
