import QtQuick
import Zorkamo.Widgets

// A scrolling list of a fixed number of placeholder cards, styled by the skeleton `kind`
// ("favoriteWords", "favoriteCategory" or "learningRecord"). Each model entry is the card style;
// the delegate is a SkeletonCard holding the card's shapes.
ListView {
    id: root

    required property string kind
    readonly property var spec: LoadingStyles.skeleton(root.kind, Tokens.dark)

    clip: true
    interactive: contentHeight > height
    model: Array.from({ length: root.spec.count }, () => root.spec)
    leftMargin: root.spec.left
    rightMargin: root.spec.right
    topMargin: root.spec.top
    bottomMargin: root.spec.bottom
}
