import QtQuick
import Zorkamo.Widgets

// The note under the smart analysis of an invariable word.
MorphologyNoteCard {
    objectName: "noteCard"
    icon: "info_outline"
    accent: Tokens.tone("orange")
    tinted: true
    title: ""
    subtitle: ""
    note: "该词属于不变量（如副词、介词等），无需变格变位。"
    centredNote: false
}
