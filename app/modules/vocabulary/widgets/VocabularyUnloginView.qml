import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The vocabulary tab for a visitor: the book picture and an invitation to sign in. It scrolls even
// when everything fits.
Flickable {
    id: root

    contentWidth: width
    contentHeight: Math.max(height + 1, column.implicitHeight + 2 * Tokens.spacingXLarge)
    boundsBehavior: Flickable.DragOverBounds
    clip: true

    ColumnLayout {
        id: column
        width: Math.min(root.width - 2 * Tokens.spacingXLarge, 420)
        x: (root.width - width) / 2
        y: Math.max(Tokens.spacingXLarge, (root.contentHeight - implicitHeight) / 2)
        spacing: Tokens.spacingXLarge

        CuteBookIllustration {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 140
            Layout.preferredHeight: 140
            color: Tokens.primary
            isDarkMode: Tokens.dark
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: card.implicitHeight + 2 * Tokens.spacingXLarge
            radius: Tokens.radiusXLarge
            color: Tokens.alpha(Tokens.card, 0.85)
            ColumnLayout {
                id: card
                anchors.fill: parent
                anchors.margins: Tokens.spacingXLarge
                spacing: Tokens.spacingLarge
                Text {
                    Layout.fillWidth: true
                    text: "开启学习之旅"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeHeadline
                    font.bold: true
                    color: Tokens.text
                }
                Text {
                    Layout.fillWidth: true
                    text: "登录后即可创建专属学习计划\n记录每一个进步瞬间"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    lineHeight: 1.4
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                    color: Tokens.secondaryText
                }
                VocabularyButton {
                    objectName: "loginButton"
                    Layout.fillWidth: true
                    implicitHeight: 50
                    label: "立即登录"
                    trailingIcon: "arrow_forward"
                    onClicked: Router.to(Routes.login)
                }
            }
        }
    }
}
