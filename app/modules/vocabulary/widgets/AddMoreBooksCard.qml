import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The card after the learner's books that leads to more: the store or a custom word book.
Rectangle {
    id: root

    signal goToStore()
    signal customWordbook()

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusLarge
    color: Tokens.alpha(Tokens.card, 0.85)
    border.width: 1
    border.color: Tokens.alpha(Tokens.primary, 0.15)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingLarge

        RowLayout {
            spacing: Tokens.spacingLarge
            Rectangle {
                width: 60
                height: 60
                radius: 14
                color: Tokens.alpha(Tokens.primary, 0.12)
                VocabularyIcon {
                    anchors.centerIn: parent
                    name: "add"
                    size: 30
                    color: Tokens.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    text: "添加更多词书"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    color: Tokens.text
                }
                Text {
                    Layout.fillWidth: true
                    text: "浏览词书商店，发现更多适合您学习水平的词书"
                    wrapMode: Text.Wrap
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    color: Tokens.secondaryText
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            VocabularyButton {
                objectName: "goToStoreButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "去添加词书"
                icon: "store"
                onClicked: root.goToStore()
            }
            VocabularyButton {
                objectName: "customWordbookButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "自定义词书"
                icon: "menu_book"
                outlined: true
                onClicked: root.customWordbook()
            }
        }
    }
}
