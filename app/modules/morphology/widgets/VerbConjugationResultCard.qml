import QtQuick
import Zorkamo.Widgets

// The verb conjugation: its header and a line; the full table is in the smart analysis above.
MorphologyNoteCard {
    // {subtitle}
    required property var card

    objectName: "conjugationCard"
    icon: "swap_horiz"
    accent: Tokens.materialTone("teal")
    title: "动词全变位分析"
    subtitle: card.subtitle ?? ""
    note: "详细变位表已在核心视图中加载"
    noteItalic: true
}
