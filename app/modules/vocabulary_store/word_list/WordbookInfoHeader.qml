import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The book's header card: a book badge, the title on one line, the word count and the
// difficulty chip (an empty grey chip for a book without difficulty).
Rectangle {
    id: root

    required property string title
    required property int wordCount
    required property string difficulty

    implicitHeight: row.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusLarge
    color: Tokens.card
    border.width: Tokens.borderWidth
    border.color: Tokens.border

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        Rectangle {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.primary, 0.12)
            VocabularyIcon {
                anchors.centerIn: parent
                name: "book"
                size: 26
                color: Tokens.primary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingTiny
            Text {
                objectName: "wordbookTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
                font.weight: Font.DemiBold
                color: Tokens.text
            }
            RowLayout {
                spacing: Tokens.spacingSmall
                Text {
                    objectName: "wordbookWordCount"
                    text: root.wordCount + "个单词"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    color: Tokens.secondaryText
                }
                DifficultyChip {
                    objectName: "wordbookDifficulty"
                    difficulty: root.difficulty
                }
            }
        }
    }
}
