import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.VocabularyLearning

// The word with its stress mark, a faint separator while the stress view has found one, and the
// word again in handwriting.
RowLayout {
    id: root

    required property string word
    // Follows the stress view's report; the separator goes when the word has no stress mark.
    property bool hasStress: true

    spacing: 0

    WordStressWidget {
        objectName: "stressView"
        word: root.word
        fontSize: Tokens.fontSizeSmall
        color: Tokens.primary
        displayStyle: "standard"
        alignment: Qt.AlignLeft
        onHasStressReported: (hasStress) => {
            if (hasStress !== root.hasStress)
                root.hasStress = hasStress
        }
    }
    Text {
        objectName: "stressSeparator"
        visible: root.hasStress
        Layout.leftMargin: 6
        Layout.rightMargin: 6
        text: "|"
        textFormat: Text.PlainText
        color: Tokens.alpha(Tokens.secondaryText, 0.4)
        font.pixelSize: Tokens.fontSizeCaption
    }
    Text {
        objectName: "cursiveWord"
        text: root.word
        textFormat: Text.PlainText
        color: Tokens.alpha(Tokens.secondaryText, 0.7)
        font.family: ProgressiveStageRules.cursiveFamily
        font.pixelSize: Tokens.fontSizeTitle
    }
}
