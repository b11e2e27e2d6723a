import QtQuick
import Zorkamo.Widgets

// The adjective declension: its header and a line; the full table is in the smart analysis above.
MorphologyNoteCard {
    // {subtitle}
    required property var card

    objectName: "adjectiveCard"
    icon: "palette"
    accent: Tokens.tone("orange")
    title: "形容词变格分析"
    subtitle: card.subtitle ?? ""
    note: "详细变格数据加载中..."
}
