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
            Column {
                x: 72
                anchors.verticalCenter: parent.verticalCenter
                SkeletonShape { width: 100; height: 20; radius: Tokens.radiusTiny }
                Item { width: 1; height: 8 }
                SkeletonShape { width: 200; height: 14; radius: Tokens.radiusTiny }
                Item { width: 1; height: 10 }
                SkeletonShape { width: 80; height: 12; radius: Tokens.radiusTiny }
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
