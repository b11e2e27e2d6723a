import QtQuick
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The cover of a store or plan word book, in its category's colour; a tap is reported.
BookShape {
    id: root

    // {title, category, ...} of a Wordbook; each may be absent.
    required property var wordbook

    signal tapped()

    width: 80
    height: 100
    baseColor: Tokens.categoryColor(root.wordbook.category ?? "")
    icon: VocabularyBookIcons.icon(root.wordbook.category ?? null)
    shortTitle: VocabularyBookIcons.shortTitle(root.wordbook.title ?? "")

    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
