import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// The word header of the word-detail and review stages: the stage label, the word (a tap looks it
// up), its stress and handwriting row and a play button.
ProgressiveCard {
    id: root

    required property string word
    signal play()

    emphasis: true
    padding: 0

    AppIcon {
        // A faint sparkle in the top right corner.
        x: parent.width - width - Tokens.spacingLarge
        y: Tokens.spacingSmall
        name: "auto_awesome"
        color: Tokens.alpha(Tokens.primary, 0.08)
        size: Tokens.fontSizeDisplay * 3
    }
    ColumnLayout {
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
