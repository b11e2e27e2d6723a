import QtQuick
import Zorkamo.Widgets
import Zorkamo.Dictionary

// A selectable text whose Russian words (primary colour) and Chinese runs (green) are underlined
// and tappable; every other character is plain text in the base style.
TextEdit {
    id: root

    required property string sourceText

    signal wordTapped(string word)

    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.RichText
    color: Tokens.text
    font.family: Tokens.fontFamily
    font.pixelSize: Tokens.fontSizeBody
    text: DictionaryResultRules.clickableHtml(root.sourceText, Tokens.primary)
    onLinkActivated: link => {
        const word = DictionaryResultRules.wordOfLink(link)
        if (word.length > 0)
            root.wordTapped(word)
    }

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
}
