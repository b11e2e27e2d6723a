import QtQuick
import Zorkamo.Widgets
import Zorkamo.VocabularyStore

// A book's or word's difficulty on a small solid chip in the level's colour, in white.
Rectangle {
    id: root

    required property string difficulty

    implicitWidth: Math.max(label.implicitWidth + 2 * Tokens.spacingSmall, 24)
    implicitHeight: label.implicitHeight + Tokens.spacingTiny
    radius: Tokens.radiusSmall
    color: WordDifficulty._getDifficultyColor(root.difficulty)

    Text {
        id: label
        objectName: "difficultyLabel"
        anchors.centerIn: parent
        text: WordDifficulty._getDifficultyText(root.difficulty)
        textFormat: Text.PlainText
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeCaption
        font.weight: Font.Medium
        color: "white"
    }
}
