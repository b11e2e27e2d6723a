pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.CheckIn

// The placeholder laid out like the check-in content: two cards, 140 and 300 high, each with a
// short and a shorter bar on its first row and a block below, and the button's bar at the bottom.
Item {
    id: root

    readonly property color base: CheckInStyle.shimmerBase(Tokens.dark)
    readonly property color highlight: CheckInStyle.shimmerHighlight(Tokens.dark)

    component CardSkeleton: Rectangle {
        id: card
        width: parent.width
        radius: Tokens.radiusXLarge
        color: Tokens.alpha(Tokens.card, 0.6)
        CustomShimmerWidget {
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: 80
            height: 18
            radius: Tokens.radiusTiny
            baseColor: root.base
            highlightColor: root.highlight
        }
        CustomShimmerWidget {
            x: card.width - Tokens.spacingLarge - 40
            y: Tokens.spacingLarge
            width: 40
            height: 14
            radius: Tokens.radiusTiny
            baseColor: root.base
            highlightColor: root.highlight
        }
        CustomShimmerWidget {
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge + 18 + Tokens.spacingMedium
            width: card.width - 2 * Tokens.spacingLarge
            height: card.height - y - Tokens.spacingLarge
            radius: Tokens.radiusMedium
            baseColor: root.base
            highlightColor: root.highlight
        }
    }

    Column {
        id: cards
        // Where the content's cards stand: its column 8 from the edges, each card inside its
        // own margin, across the full width.
        readonly property real inset: Tokens.spacingSmall + Surfaces.cardMargin()
        x: cards.inset
        y: cards.inset
        width: root.width - 2 * cards.inset
        spacing: Tokens.spacingLarge
        CardSkeleton { height: 140 }
        CardSkeleton { height: 300 }
    }

    // The bottom bar over a soft shadow cast upwards, as on the page it stands in for.
    ShadowOf {
        target: skeletonBar
        shadow: ({color: Tokens.alpha("black", 0.08), x: 0, y: -2, blur: 10, spread: 0})
    }
    Rectangle {
        id: skeletonBar
        objectName: "skeletonBottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 50 + Tokens.spacingLarge + 36
        color: CheckInStyle.surface(Tokens.dark)
        CustomShimmerWidget {
            id: buttonShimmer
            x: (parent.width - buttonShimmer.width) / 2
            y: Tokens.spacingLarge
            width: parent.width - 2 * Tokens.spacingLarge
            height: 50
            radius: CheckInStyle.buttonRadius
            baseColor: root.base
            highlightColor: root.highlight
        }
    }
}
