import QtQuick
import Zorkamo.Widgets
import Zorkamo.Reading

// The placeholder of one article card while a page loads: the cover block, a title bar, two
// lines and a tag bar, each under a moving shimmer.
Rectangle {
    id: root
    objectName: "cardSkeleton"

    property bool large: false
    readonly property color base: ArticleCardStyle.shimmerBase()
    readonly property color highlight: ArticleCardStyle.shimmerHighlight(Tokens.dark)

    implicitHeight: ArticleCardStyle.coverHeight(root.large)
    height: implicitHeight
    radius: ArticleCardStyle.skeletonRadius()
    color: ArticleCardStyle.cardColor(Tokens.dark)
    clip: true

    // Rounded on the left only: the block runs one radius past the cut on its right.
    Item {
        objectName: "skeletonImage"
        width: ArticleCardStyle.coverWidth(root.large)
        height: ArticleCardStyle.coverHeight(root.large)
        clip: true
        CustomShimmerWidget {
            width: parent.width + root.radius
            height: parent.height
            radius: root.radius
            baseColor: root.base
            highlightColor: root.highlight
        }
    }
    Column {
        x: ArticleCardStyle.coverWidth(root.large) + ArticleCardStyle.textInset(root.large)
        y: ArticleCardStyle.textInset(root.large)
        width: root.width - x - ArticleCardStyle.textInset(root.large)
        spacing: Tokens.spacingSmall
        CustomShimmerWidget {
            objectName: "skeletonTitle"
            width: 150
            height: ArticleCardStyle.skeletonTitleHeight(root.large)
            radius: Tokens.radiusTiny
            baseColor: root.base
            highlightColor: root.highlight
        }
        CustomShimmerWidget {
            width: parent.width
            height: ArticleCardStyle.skeletonLineHeight(root.large)
            radius: Tokens.radiusTiny
            baseColor: root.base
            highlightColor: root.highlight
        }
        CustomShimmerWidget {
            width: 100
            height: ArticleCardStyle.skeletonLineHeight(root.large)
            radius: Tokens.radiusTiny
            baseColor: root.base
            highlightColor: root.highlight
        }
    }
    CustomShimmerWidget {
        x: ArticleCardStyle.coverWidth(root.large) + ArticleCardStyle.textInset(root.large)
        y: root.height - height - ArticleCardStyle.textInset(root.large)
        width: 80
        height: 16
        radius: Tokens.radiusTiny
        baseColor: root.base
        highlightColor: root.highlight
    }
}
