import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The tab after a failed first load: the error and a retry.
Item {
    id: root

    property string message: ""

    signal retry()

    // Centred; on a window too short for it, it scrolls from its top.
    Flickable {
        id: contentScroller
        objectName: "networkErrorScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.implicitHeight + 2 * Tokens.spacingLarge)
        interactive: contentScroller.contentHeight > contentScroller.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: content
            objectName: "networkErrorContent"
            width: Math.min(root.width - 2 * Tokens.spacingXLarge, 420)
            x: (contentScroller.width - width) / 2
            y: (contentScroller.contentHeight - height) / 2
            spacing: Tokens.spacingLarge

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 96
                height: 96
                radius: height / 2
                color: Tokens.alpha(Tokens.materialWarning, 0.14)
                VocabularyIcon {
                    anchors.centerIn: parent
                    name: "wifi_off"
                    size: 48
                    color: Tokens.materialWarning
                }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "网络连接异常"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeHeadline
                font.bold: true
                color: Tokens.text
            }
            Text {
                objectName: "networkErrorText"
                Layout.fillWidth: true
                text: root.message !== "" ? root.message : "网络或者服务器连接失败，请检查网络设置或稍后重试"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                color: Tokens.secondaryText
            }
            VocabularyButton {
                objectName: "retryButton"
                Layout.alignment: Qt.AlignHCenter
                label: "重试"
                icon: "refresh"
                onClicked: root.retry()
            }
        }
    }
}
