import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets

// No station matches: a retry asks the directory again.
Item {
    id: root
    objectName: "radioEmptyState"

    signal retry()

    Column {
        anchors.centerIn: parent
        spacing: Tokens.spacingLarge
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "📻"
            opacity: 0.4
            font.pixelSize: Tokens.fontSizeDisplay
            font.family: Tokens.fontFamily
        }
        RadioStateText {
            anchors.horizontalCenter: parent.horizontalCenter
            title: "暂无电台"
            lines: ["未能获取到电台数据", "请检查网络后重试"]
        }
        Button {
            objectName: "radioRetryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "⟳ 重新加载"
            font.family: Tokens.fontFamily
            onClicked: root.retry()
        }
    }
}
