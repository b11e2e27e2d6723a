pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Mine

// The user card's placeholder: the avatar, the name and detail bars, two badge bars, and below
// them three figure columns.
Rectangle {
    id: root
    objectName: "userCardSkeleton"

    required property bool isDark

    implicitHeight: shimmer.implicitHeight + 2 * Tokens.spacingXLarge
    radius: Tokens.radiusXXLarge
    color: MineSkeletonWidgets.panelColor(root.isDark)

    CustomShimmerWidget {
        id: shimmer
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge
        width: root.width - 2 * Tokens.spacingXLarge
        baseColor: MineSkeletonWidgets.baseColor(root.isDark)
        highlightColor: MineSkeletonWidgets.highlightColor(root.isDark)

        ColumnLayout {
            width: shimmer.width
            spacing: Tokens.spacingXLarge
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingLarge
                MineSkeletonLine { lineWidth: 60; lineHeight: 60; lineRadius: 16 }
                // The name and detail bars take what the avatar and the badges leave (on a narrow
                // phone they shorten), so the badges keep to the card's right end.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    MineSkeletonLine { Layout.fillWidth: true; Layout.maximumWidth: 110; lineHeight: 18 }
                    MineSkeletonLine { Layout.fillWidth: true; Layout.maximumWidth: 80; lineHeight: 12 }
                    MineSkeletonLine { Layout.fillWidth: true; Layout.maximumWidth: 140; lineHeight: 12 }
                }
                ColumnLayout {
                    spacing: Tokens.spacingSmall
                    MineSkeletonLine { lineWidth: 56; lineHeight: 20; lineRadius: 10 }
                    MineSkeletonLine { lineWidth: 56; lineHeight: 20; lineRadius: 10 }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                LayoutRepeater {
                    model: MineSkeletonWidgets.intersperseItems(["figure", "figure", "figure"], "gap")
                    delegate: Item {
                        id: slot
                        required property string modelData
                        Layout.fillWidth: slot.modelData === "figure"
                        Layout.preferredWidth: slot.modelData === "figure" ? 1 : Tokens.spacingLarge
                        implicitHeight: figureColumn.implicitHeight
                        Column {
                            id: figureColumn
                            visible: slot.modelData === "figure"
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: Tokens.spacingSmall
                            MineSkeletonLine { anchors.horizontalCenter: parent.horizontalCenter; lineWidth: 40; lineHeight: 20 }
                            MineSkeletonLine { anchors.horizontalCenter: parent.horizontalCenter; lineWidth: 30; lineHeight: 10 }
                        }
                    }
                }
            }
        }
    }
}
