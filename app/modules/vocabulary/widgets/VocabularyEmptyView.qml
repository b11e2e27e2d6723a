import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The tab with no word books yet, with the way to the store.
Flickable {
    id: root

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 2 * Tokens.spacingXLarge)
    clip: true

    ColumnLayout {
        id: column
        width: Math.min(root.width - 2 * Tokens.spacingXLarge, 420)
        x: (root.width - width) / 2
        y: (root.contentHeight - implicitHeight) / 2
        spacing: Tokens.spacingLarge

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 96
            height: 96
            radius: height / 2
            color: Tokens.alpha(Tokens.primary, 0.12)
            VocabularyIcon {
                anchors.centerIn: parent
                name: "auto_stories"
                size: 48
                color: Tokens.primary
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "还没有添加词书"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeHeadline
            font.bold: true
            color: Tokens.text
        }
        Text {
            Layout.fillWidth: true
            text: "开始您的俄语学习之旅吧！\n添加词书，制定学习计划"
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.4
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            color: Tokens.secondaryText
        }
        VocabularyButton {
            objectName: "emptyStoreButton"
            Layout.alignment: Qt.AlignHCenter
            label: "去词书商店"
            icon: "add"
            onClicked: Router.to(Routes.vocabularyStore)
        }
    }
}
