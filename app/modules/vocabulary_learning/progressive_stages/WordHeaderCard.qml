import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// The word header of the word-detail and review stages: the stage label, the word (a tap looks it
// up), its stress and handwriting row and a play button.
ProgressiveCard {
    id: root
    objectName: "wordHeaderCard"

    required property string word
    signal play()

    emphasis: true
    padding: 0

    // A faint sparkle overlapping the top right corner, cut off at the card's edges (the glyph's
    // own corner is empty, so the rounded corner needs no mask of its own).
    Item {
        // As tall as the column: the card's height follows what it holds.
        width: parent.width
        height: headerColumn.implicitHeight
        clip: true
        AppIcon {
            objectName: "headerSparkle"
            x: parent.width - width * 0.75
            y: -height * 0.25
            name: "auto_awesome"
            color: Tokens.alpha(Tokens.primary, 0.08)
            size: Tokens.fontSizeDisplay * 3
        }
    }
    ColumnLayout {
        id: headerColumn
        width: parent.width
        spacing: Tokens.spacingMedium
        Item { implicitHeight: Tokens.spacingLarge }
        StageLabel {
            Layout.alignment: Qt.AlignHCenter
            text: "单词学习"
        }
        ClickableWord {
            objectName: "headerWord"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width - 2 * Tokens.spacingLarge
            word: root.word
            highlight: true
            underline: true
            color: Tokens.primary
            font: WordWidgetRules.russianFont(Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeDisplay + 8, weight: Font.ExtraBold }))
            onTapped: (word) => WordQueryOpener.open(word)
        }
        StressCursiveRow {
            Layout.alignment: Qt.AlignHCenter
            maximumWidth: parent.width - 2 * Tokens.spacingLarge
            word: root.word
        }
        AudioPlayButton {
            objectName: "headerPlayButton"
            Layout.alignment: Qt.AlignHCenter
            size: 44
            onPressed: root.play()
        }
        Item { implicitHeight: Tokens.spacingLarge }
    }
}
