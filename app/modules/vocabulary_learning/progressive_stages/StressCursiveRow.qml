import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.VocabularyLearning

// The word with its stress mark, a faint separator while the stress view has found one, and the
// word again in handwriting: side by side while they fit in `maximumWidth`, the handwriting under
// the stressed word otherwise (a long word's pair ran out of its card on a phone).
GridLayout {
    id: root

    required property string word
    // Follows the stress view's report; the separator goes when the word has no stress mark.
    property bool hasStress: true
    // The widest the row may be.
    property real maximumWidth: Infinity
    readonly property bool oneRow: stressView.implicitWidth + (root.hasStress ? separator.implicitWidth + 12 : 0)
                                   + cursive.implicitWidth <= root.maximumWidth

    columns: root.oneRow ? 3 : 1
    columnSpacing: 0
    rowSpacing: Tokens.spacingTiny

    WordStressWidget {
        id: stressView
        objectName: "stressView"
        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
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
        id: separator
        objectName: "stressSeparator"
        visible: root.hasStress && root.oneRow
        Layout.leftMargin: 6
        Layout.rightMargin: 6
        text: "|"
        textFormat: Text.PlainText
        color: Tokens.alpha(Tokens.secondaryText, 0.4)
        font.pixelSize: Tokens.fontSizeCaption
    }
    Text {
        id: cursive
        objectName: "cursiveWord"
        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
        Layout.maximumWidth: root.maximumWidth
        text: root.word
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Tokens.alpha(Tokens.secondaryText, 0.7)
        font.family: ProgressiveStageRules.cursiveFamily
        font.pixelSize: Tokens.fontSizeTitle
    }
}
