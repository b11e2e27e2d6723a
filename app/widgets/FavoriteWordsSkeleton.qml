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
                spacing: 8
                SkeletonShape { width: 120; height: 18; radius: 4 }
                SkeletonShape { width: 180; height: 14; radius: 4 }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                SkeletonShape { width: 32; height: 32; radius: 8 }
                SkeletonShape { width: 32; height: 32; radius: 8 }
            }
        }
    }
}
