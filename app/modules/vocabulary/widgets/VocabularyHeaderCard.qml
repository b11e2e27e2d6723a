import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The head of the my-word-books page: its title and an add button.
Rectangle {
    id: root
    objectName: "vocabularyHeaderCard"

    signal add()

    // Taller when a narrow phone breaks the line under the title.
    implicitHeight: Math.max(50, headings.implicitHeight) + 2 * Tokens.spacingXLarge
    radius: Tokens.radiusXLarge
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Tokens.alpha(Tokens.primary, 0.12) }
        GradientStop { position: 1; color: Tokens.alpha(Tokens.secondary, 0.08) }
    }
    border.width: 1
    border.color: Tokens.alpha(Tokens.primary, 0.15)

    RowLayout {
        anchors.fill: parent
        anchors.margins: Tokens.spacingXLarge
        spacing: Tokens.spacingLarge
        Rectangle {
            Layout.preferredWidth: 50
            Layout.preferredHeight: 50
            radius: 14
            color: Tokens.primary
            VocabularyIcon {
                anchors.centerIn: parent
                name: "bookmark"
                size: 26
            }
        }
        ColumnLayout {
            id: headings
            Layout.fillWidth: true
            spacing: 4
            // Set smaller rather than cut where the card is too narrow for it (a narrow phone at
            // a large text size).
            Text {
                Layout.fillWidth: true
                text: "我的词书"
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Tokens.fontSizeTitle
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeHeadline
                font.bold: true
                color: Tokens.text
            }
            Text {
                Layout.fillWidth: true
                objectName: "headerSubtitle"
                text: "管理您的个人词书集合"
                wrapMode: Text.Wrap
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.secondaryText
            }
        }
        Rectangle {
            objectName: "headerAddButton"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.primary, 0.12)
            VocabularyIcon {
                anchors.centerIn: parent
                name: "add"
                size: 24
                color: Tokens.primary
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.add()
            }
        }
    }
}
