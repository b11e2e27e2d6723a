import QtQuick
import Zorkamo.Widgets

// The comprehensive changes, on a plain card: the normal form and the part of speech; the tables
// are not listed.
MorphologyNoteCard {
    // {normalForm, pos}
    required property var card

    objectName: "comprehensiveCard"
    icon: "analytics"
    accent: Tokens.primary
    plain: true
    title: "全面变化"
    // The normal form and the part of speech, one line each under the title.
    subtitle: (card.normalForm ?? "") + "\n" + (card.pos ?? "")
    note: ""
}
