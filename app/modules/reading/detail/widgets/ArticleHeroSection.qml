pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.Reading

// The head card of an article: category, level and word-count tags, the title and its
// translation (both selectable), and a rule under them.
Rectangle {
    id: root

    required property article article
    property bool isTablet: false
    readonly property bool dark: Tokens.dark

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
    radius: ReadingDetailStyle.cardRadius()
    color: Tokens.alpha(Tokens.card, 0.85)
    border.width: 1
    border.color: Tokens.border

    Column {
        id: column
        x: Tokens.spacingLarge
        y: Tokens.spacingLarge
        width: root.width - 2 * Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        Flow {
            width: column.width
            spacing: Tokens.spacingSmall
            ArticleHeroTag { label: root.article.categoryLabel; tint: Tokens.primary; dark: root.dark }
            ArticleHeroTag {
                label: root.article.difficultyLabel
                tint: ReadingDetailStyle.levelColor(root.dark)
                dark: root.dark
            }
            ArticleHeroTag { label: root.article.wordCount + " 词"; tint: Tokens.secondaryText; dark: root.dark }
        }
        TextEdit {
            objectName: "heroTitle"
            width: column.width
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            text: root.article.title
            font.family: WordWidgetRules.russianFontFamily
            font.pixelSize: ReadingDetailStyle.titleSize(root.isTablet)
            font.bold: true
            color: Tokens.text
        }
        TextEdit {
            visible: root.article.titleTranslation.length > 0
            width: column.width
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            text: root.article.titleTranslation
            font.family: Tokens.fontFamily
            font.pixelSize: ReadingDetailStyle.titleTranslationSize(root.isTablet)
            color: Tokens.secondaryText
        }
        Rectangle {
            width: column.width
            height: 1
            color: Tokens.border
        }
    }
}
