import QtQuick
import Zorkamo.Widgets

// Text that carries Russian: drawn in the Russian face, so that a stress mark (U+0301) sits over
// its vowel, with the Chinese of a mixed line in the pages' Chinese face. Plain text unless a page
// asks for rich text on purpose.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: Tokens.text
    font.family: Tokens.russianFontFamily
    font.pixelSize: Tokens.fontSizeBody
}
