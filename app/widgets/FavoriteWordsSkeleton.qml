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
            // The lines keep to the width the stripe and the two squares leave.
            Column {
                id: lines
                x: 16
                width: parent.width - 16 - 8 - 70
                anchors.verticalCenter: parent.verticalCenter
                spacing: Tokens.spacingSmall
                SkeletonShape { width: Math.min(120, lines.width); height: 18; radius: Tokens.radiusTiny }
                SkeletonShape { width: Math.min(180, lines.width); height: 14; radius: Tokens.radiusTiny }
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
