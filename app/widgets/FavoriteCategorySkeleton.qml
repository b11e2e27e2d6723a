import QtQuick
import Zorkamo.Widgets

// Six placeholder cards of the favourite-category list.
SkeletonList {
    kind: "favoriteCategory"
    delegate: SkeletonCard {
        Item {
            width: parent.width
            height: 64
            SkeletonShape { anchors.verticalCenter: parent.verticalCenter; width: 56; height: 56; radius: Tokens.radiusLarge }
            // The lines keep to the width between the square and the circle.
            Column {
                id: lines
                x: 72
                width: parent.width - 72 - 24
                anchors.verticalCenter: parent.verticalCenter
                SkeletonShape { width: Math.min(100, lines.width); height: 20; radius: Tokens.radiusTiny }
                Item { width: 1; height: 8 }
                SkeletonShape { width: Math.min(200, lines.width); height: 14; radius: Tokens.radiusTiny }
                Item { width: 1; height: 10 }
                SkeletonShape { width: Math.min(80, lines.width); height: 12; radius: Tokens.radiusTiny }
            }
            SkeletonShape {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                circle: true
            }
        }
    }
}
