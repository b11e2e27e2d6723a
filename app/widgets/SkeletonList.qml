import QtQuick
import Zorkamo.Widgets

// A scrolling list of a fixed number of placeholder cards, styled by the skeleton `kind`
// ("favoriteWords", "favoriteCategory" or "learningRecord"). Each model entry is the card style;
// the delegate is a SkeletonCard holding the card's shapes.
ListView {
    id: root

    required property string kind
    readonly property var layout: LoadingStyles.skeleton(root.kind, Tokens.dark)

    clip: true
    interactive: contentHeight > height
    model: Array.from({ length: root.layout.count }, () => root.layout)
    leftMargin: root.layout.left
    rightMargin: root.layout.right
    topMargin: root.layout.top
    bottomMargin: root.layout.bottom
}
