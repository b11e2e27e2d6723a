pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.Reading

// The head card of an article, frosted: category, level and word-count tags, the title and its
// translation (both selectable), and a rule under them.
OptimizedFrostedGlass {
    id: root

    required property article article
    property bool isTablet: false
    readonly property bool dark: Tokens.dark

    borderRadius: ReadingDetailStyle.cardRadius()

    // A plain text as one rich-text block whose lines are `factor` times the font size high (an
    // editable text has no line height of its own).
    function spaced(text: string, pixelSize: real, factor: real): string {
        const escaped = text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        return "<div style=\"line-height:" + Math.round(pixelSize * factor) + "px;white-space:pre-wrap\">" + escaped + "</div>"
    }
    // The tablet layout is more generous: larger type (the title's sizes) and more room.
    padding: root.isTablet ? Tokens.spacingXXLarge : Tokens.spacingLarge

    Column {
        id: column
        width: parent.width
        spacing: root.isTablet ? Tokens.spacingLarge : Tokens.spacingMedium

        Flow {
            width: column.width
            spacing: Tokens.spacingSmall
            ArticleHeroTag { icon: "categoryOutline"; outlineIcon: true; label: root.article.categoryLabel; tint: Tokens.primary; dark: root.dark }
            ArticleHeroTag {
                icon: "trending_up"
                label: root.article.difficultyLabel
                tint: ReadingDetailStyle.levelColor(root.dark)
                dark: root.dark
            }
            ArticleHeroTag { icon: "text_fields"; label: root.article.wordCount + " 词"; tint: Tokens.secondaryText; dark: root.dark }
        }
        TextEdit {
            objectName: "heroTitle"
            width: column.width
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.RichText
            text: root.spaced(root.article.title, ReadingDetailStyle.titleSize(root.isTablet), 1.4)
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
            textFormat: TextEdit.RichText
            text: root.spaced(root.article.titleTranslation, ReadingDetailStyle.titleTranslationSize(root.isTablet), 1.5)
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
