import QtQuick
import Zorkamo.Widgets

// Eight placeholder cards of the learning-record list.
SkeletonList {
    kind: "learningRecord"
    delegate: SkeletonCard {
        Column {
            id: card
            width: parent.width
            spacing: Tokens.spacingMedium
            Item {
                width: card.width
                height: 44
                SkeletonShape { anchors.verticalCenter: parent.verticalCenter; width: 4; height: 40; radius: 2 }
                // The lines keep to the width the stripe and the circle leave.
                Column {
                    id: lines
                    x: 16
                    width: parent.width - 16 - 40
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Tokens.spacingSmall
                    SkeletonShape { width: Math.min(140, lines.width); height: 20; radius: Tokens.radiusTiny }
                    SkeletonShape { width: Math.min(200, lines.width); height: 16; radius: Tokens.radiusTiny }
                }
                SkeletonShape {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    circle: true
                }
            }
            Row {
                spacing: Tokens.spacingSmall
                SkeletonShape { width: 60; height: 24; radius: Tokens.radiusMedium }
                SkeletonShape { width: 70; height: 24; radius: Tokens.radiusMedium }
                SkeletonShape { width: 50; height: 24; radius: Tokens.radiusMedium }
            }
        }
    }
}
