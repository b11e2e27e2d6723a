import QtQuick
import Zorkamo.Widgets
import Zorkamo.Reading

// One article in a list: its generated cover on the left; the title, the excerpt and the
// category and difficulty tags on the right. A tap ripples, clicks and reports `tapped`.
Item {
    id: root

    required property article article
    property bool isTabletLandscape: false
    readonly property bool dark: Tokens.dark
    readonly property bool large: root.isTabletLandscape

    signal tapped()

    implicitWidth: 360
    implicitHeight: card.height + ArticleCardStyle.cornerRadius()

    ShadowOf {
        target: card
        shadow: ({color: ArticleCardStyle.shadowColor(root.dark), x: 0, y: 2, blur: 10, spread: 0})
        cornerRadius: card.radius
    }
    Rectangle {
        id: card
        objectName: "articleCard"
        width: root.width
        // As high as the cover, or as the title, a line of the summary and the tags where a
        // large text size needs more.
        height: Math.max(ArticleCardStyle.coverHeight(root.large),
                         2 * ArticleCardStyle.textInset(root.large) + title.height + Tokens.spacingTiny + 2
                         + summaryMetrics.height + tags.height)
        radius: ArticleCardStyle.cornerRadius()
        color: ArticleCardStyle.cardColor(root.dark)
        clip: true

        ArticleCover {
            id: cover
            objectName: "articleCover"
            width: ArticleCardStyle.coverWidth(root.large)
            height: card.height
            articleId: root.article.id
            leftRadius: card.radius
        }
        Column {
            id: texts
            x: cover.width + ArticleCardStyle.textInset(root.large)
            y: ArticleCardStyle.textInset(root.large)
            width: card.width - x - ArticleCardStyle.textInset(root.large)
            height: card.height - 2 * ArticleCardStyle.textInset(root.large)
            spacing: 0

            Text {
                id: title
                objectName: "articleTitle"
                width: texts.width
                text: root.article.title
                textFormat: Text.PlainText
                font.family: Tokens.russianFontFamily
                font.pixelSize: ArticleCardStyle.titleSize(root.large)
                font.weight: Font.DemiBold
                font.letterSpacing: 0.2
                lineHeight: 1.3
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: ArticleCardStyle.titleColor(root.dark)
            }
            Item { width: 1; height: Tokens.spacingTiny + 2 }
            Text {
                id: summary
                objectName: "articleExcerpt"
                // The room under the title, and how many of the excerpt's lines it holds: the last
                // line that fits ends in the ellipsis instead of being cut off below it.
                readonly property real room: Math.max(0, texts.height - title.height - Tokens.spacingTiny - 2 - tags.height)
                readonly property int fittingLines: Math.floor(summary.room / (summaryMetrics.height * summary.lineHeight))
                width: texts.width
                height: summary.room
                text: root.article.excerpt
                textFormat: Text.PlainText
                font.family: Tokens.russianFontFamily
                font.pixelSize: ArticleCardStyle.summarySize(root.large)
                lineHeight: 1.4
                maximumLineCount: Math.max(1, Math.min(ArticleCardStyle.summaryLines(root.large), summary.fittingLines))
                FontMetrics {
                    id: summaryMetrics
                    font: summary.font
                }
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                clip: true
                color: ArticleCardStyle.summaryColor(root.dark)
            }
            Row {
                id: tags
                spacing: Tokens.spacingTiny + 2
                ArticleTag {
                    objectName: "categoryTag"
                    label: root.article.categoryLabel
                    tint: Tokens.primary
                    fillOpacity: 0.1
                    bordered: false
                }
                ArticleTag {
                    objectName: "difficultyTag"
                    label: root.article.difficultyLabel
                    tint: root.article.difficultyColor
                    fillOpacity: 0.12
                    bordered: true
                }
            }
        }

        InkRipple {
            id: ink
            anchors.fill: parent
            radius: card.radius
            color: Tokens.alpha(Tokens.primary, 0.12)
            opacity: 0
        }
        ParallelAnimation {
            id: spreadInk
            NumberAnimation { target: ink; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
            NumberAnimation { target: ink; property: "opacity"; to: 1; duration: Tokens.durationFast }
        }
        NumberAnimation {
            id: fadeInk
            target: ink
            property: "opacity"
            to: 0
            duration: Tokens.durationMedium
        }
        MouseArea {
            anchors.fill: parent
            onPressed: mouse => {
                fadeInk.stop()
                ink.center = Qt.point(mouse.x, mouse.y)
                spreadInk.restart()
            }
            onReleased: fadeInk.restart()
            onCanceled: fadeInk.restart()
            onClicked: {
                ReadingFeedback.selectionClick()
                root.tapped()
            }
        }
    }
}
