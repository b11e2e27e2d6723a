import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets

// No station matches: a retry asks the directory again.
Item {
    id: root
    objectName: "radioEmptyState"

    signal retry()
    // The height the view needs to show whole: the page gives it at least this much, and lets the
    // list scroll it into sight where the window is shorter.
    readonly property real neededHeight: column.implicitHeight + 2 * Tokens.spacingLarge

    // Centred while it fits, from its top otherwise.
    Column {
        id: column
        x: (root.width - width) / 2
        y: Math.max(Tokens.spacingLarge, (root.height - height) / 2)
        spacing: Tokens.spacingLarge
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "radio"
            size: 64
            color: Tokens.secondaryText
            opacity: 0.4
        }
        RadioStateText {
            anchors.horizontalCenter: parent.horizontalCenter
            maxWidth: root.width - 2 * Tokens.spacingXLarge
            title: "暂无电台"
            lines: ["未能获取到电台数据", "请检查网络后重试"]
        }
        Button {
            objectName: "radioRetryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "重新加载"
            font.family: Tokens.fontFamily
            leftPadding: Tokens.spacingLarge
            rightPadding: Tokens.spacingLarge
            contentItem: Row {
                spacing: Tokens.spacingTiny
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "refresh"
                    size: Tokens.iconSizeSmall
                    color: Tokens.primary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "重新加载"
                    color: Tokens.primary
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                }
            }
            background: Rectangle {
                implicitHeight: Tokens.buttonHeight
                radius: height / 2
                color: Tokens.alpha(Tokens.primary, 0.1)
                border.width: Tokens.borderWidth
                border.color: Tokens.alpha(Tokens.primary, 0.4)
            }
            onClicked: root.retry()
        }
    }
}
