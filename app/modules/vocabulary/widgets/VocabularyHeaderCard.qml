import QtQuick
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

    // Placed by hand, not in a row layout: the line under the title wraps, and a layout that
    // shared out the row from the texts' widths laid itself out again and again at a large text
    // size.
    Item {
        anchors.fill: parent
        anchors.margins: Tokens.spacingXLarge
        Rectangle {
            id: badge
            anchors.verticalCenter: parent.verticalCenter
            width: 50
            height: 50
            radius: 14
            color: Tokens.primary
            VocabularyIcon {
                anchors.centerIn: parent
                name: "bookmark"
                size: 26
            }
        }
        Column {
            id: headings
            anchors.left: badge.right
            anchors.leftMargin: Tokens.spacingLarge
            anchors.right: addButton.left
            anchors.rightMargin: Tokens.spacingLarge
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            // Set smaller rather than cut where the card is too narrow for it (a narrow phone at
            // a large text size).
            Text {
                width: headings.width
                text: "我的词书"
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Tokens.fontSizeTitle
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeHeadline
                font.bold: true
                color: Tokens.text
            }
            Text {
                width: headings.width
                objectName: "headerSubtitle"
                text: "管理您的个人词书集合"
                wrapMode: Text.Wrap
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.secondaryText
            }
        }
        Rectangle {
            id: addButton
            objectName: "headerAddButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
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
