import QtQuick
import Zorkamo.Widgets

// A text that breaks its lines between words only. A word longer than the line (a long word in
// display type on a phone) shrinks the text until it fits, rather than being broken into pieces
// that read as words of their own.
Text {
    id: root

    // Chinese breaks between any two characters: only the runs of other letters count as words.
    readonly property string longestWord: root.text.split(/[\s\u2e80-\u9fff\uf900-\ufaff\uff00-\uffef]+/)
                                              .reduce((a, b) => b.length > a.length ? b : a, "")

    // A word too long even at the smallest size (letters typed without a space) is broken after
    // all, so that it stays inside its box.
    readonly property bool fitsShrunk: widest.implicitWidth * root.minimumPixelSize / Math.max(1, root.font.pixelSize)
                                       <= root.width + 0.5

    wrapMode: root.fitsShrunk ? Text.WordWrap : Text.Wrap
    fontSizeMode: widest.implicitWidth > root.width + 0.5 && root.fitsShrunk ? Text.HorizontalFit : Text.FixedSize
    minimumPixelSize: Tokens.fontSizeBody

    // The longest word on one line, in the text's own font.
    Text {
        id: widest
        visible: false
        text: root.longestWord
        textFormat: Text.PlainText
        font: root.font
    }
}
