import QtQuick
import Zorkamo.Widgets

// Eight placeholder cards of the learning-record list.
SkeletonList {
    kind: "learningRecord"
    delegate: SkeletonCard {
        Column {
            id: card
            width: parent.width
            spacing: 12
            Item {
                width: card.width
                height: 44
                SkeletonShape { anchors.verticalCenter: parent.verticalCenter; width: 4; height: 40; radius: 2 }
                Column {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    SkeletonShape { width: 140; height: 20; radius: 4 }
                    SkeletonShape { width: 200; height: 16; radius: 4 }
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
                spacing: 8
                SkeletonShape { width: 60; height: 24; radius: 12 }
                SkeletonShape { width: 70; height: 24; radius: 12 }
                SkeletonShape { width: 50; height: 24; radius: 12 }
            }
        }
    }
}
