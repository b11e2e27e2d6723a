import QtQuick
import Zorkamo.Widgets

// Eight placeholder cards of the favourite-word list.
SkeletonList {
    kind: "favoriteWords"
    delegate: SkeletonCard {
        Item {
            id: row
            width: parent.width
            height: 48
            SkeletonShape { width: 4; height: 48; radius: 2 }
            Column {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: Tokens.spacingSmall
                SkeletonShape { width: 120; height: 18; radius: Tokens.radiusTiny }
                SkeletonShape { width: 180; height: 14; radius: Tokens.radiusTiny }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                SkeletonShape { width: 32; height: 32; radius: Tokens.radiusSmall }
                SkeletonShape { width: 32; height: 32; radius: Tokens.radiusSmall }
            }
        }
    }
}
