import QtQuick
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The cover of a custom word book: 100 wide when large, else 80, 1.25 times as high.
BookShape {
    id: root

    // {title, category, categoryColor} of a custom word book.
    required property var book
    property bool isLarge: false

    width: root.isLarge ? 100 : 80
    height: root.width * 1.25
    baseColor: root.book.categoryColor ?? Tokens.flatNeutral
    icon: VocabularyWidgetRules.coverIcon(root.book.category ?? "")
    shortTitle: VocabularyBookIcons.shortTitle(root.book.title ?? "")
    iconBoxSize: root.isLarge ? 40 : 32
    roundIconBox: true
    titleSize: root.isLarge ? 11 : 9
}
