pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Mine

// The feature grid's placeholder: the header with its accent bar and two rows of four tiles.
Rectangle {
    id: root
    objectName: "featureGridSkeleton"

    required property bool isDark

    implicitHeight: content.implicitHeight + 2 * Tokens.spacingXLarge
    radius: Tokens.radiusXLarge
    color: MineSkeletonWidgets.panelColor(root.isDark)

    ColumnLayout {
        id: content
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge
        width: root.width - 2 * Tokens.spacingXLarge
        spacing: Tokens.spacingLarge
        RowLayout {
            spacing: Tokens.spacingSmall
            Rectangle {
                Layout.preferredWidth: 4
                Layout.preferredHeight: 18
                radius: width / 2
                color: Tokens.primary
            }
            CustomShimmerWidget {
                baseColor: MineSkeletonWidgets.baseColor(root.isDark)
                highlightColor: MineSkeletonWidgets.highlightColor(root.isDark)
                MineSkeletonLine { lineWidth: 80; lineHeight: 18 }
            }
        }
        CustomShimmerWidget {
            id: shimmer
            Layout.fillWidth: true
            baseColor: MineSkeletonWidgets.baseColor(root.isDark)
            highlightColor: MineSkeletonWidgets.highlightColor(root.isDark)
            Grid {
                width: shimmer.width
                columns: 4
                rowSpacing: Tokens.spacingLarge
                Repeater {
                    model: 8
                    delegate: Item {
                        width: shimmer.width / 4
                        height: tile.implicitHeight
                        Column {
                            id: tile
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: Tokens.spacingSmall
                            MineSkeletonLine { anchors.horizontalCenter: parent.horizontalCenter; lineWidth: 46; lineHeight: 46; lineRadius: 14 }
                            MineSkeletonLine { anchors.horizontalCenter: parent.horizontalCenter; lineWidth: 40; lineHeight: 10 }
                        }
                    }
                }
            }
        }
    }
}
