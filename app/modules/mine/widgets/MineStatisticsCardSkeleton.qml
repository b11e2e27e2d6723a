pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Mine

// The statistics card's placeholder: the title row with its accent bar and the link chip, four
// figure shapes between thin lines, and two lines of text.
Rectangle {
    id: root
    objectName: "statisticsCardSkeleton"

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
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            Rectangle {
                Layout.preferredWidth: 4
                Layout.preferredHeight: 18
                radius: width / 2
                color: Tokens.primary
            }
            CustomShimmerWidget {
                Layout.fillWidth: true
                baseColor: MineSkeletonWidgets.baseColor(root.isDark)
                highlightColor: MineSkeletonWidgets.highlightColor(root.isDark)
                RowLayout {
                    width: parent.width
                    MineSkeletonLine { lineWidth: 80; lineHeight: 18 }
                    Item { Layout.fillWidth: true }
                    MineSkeletonLine { lineWidth: 48; lineHeight: 22; lineRadius: 11 }
                }
            }
        }
        CustomShimmerWidget {
            id: shimmer
            Layout.fillWidth: true
            baseColor: MineSkeletonWidgets.baseColor(root.isDark)
            highlightColor: MineSkeletonWidgets.highlightColor(root.isDark)
            ColumnLayout {
                width: shimmer.width
                spacing: Tokens.spacingLarge
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    LayoutRepeater {
                        model: MineSkeletonWidgets.intersperseItems(["figure", "figure", "figure", "figure"], "line")
                        delegate: Item {
                            id: slot
                            required property string modelData
                            Layout.fillWidth: slot.modelData === "figure"
                            Layout.preferredWidth: slot.modelData === "figure" ? 1 : 1
                            implicitHeight: 44
                            Column {
                                visible: slot.modelData === "figure"
                                anchors.centerIn: parent
                                spacing: Tokens.spacingSmall
                                MineSkeletonLine { anchors.horizontalCenter: parent.horizontalCenter; lineWidth: 36; lineHeight: 22 }
                                MineSkeletonLine { anchors.horizontalCenter: parent.horizontalCenter; lineWidth: 28; lineHeight: 10 }
                            }
                            Rectangle {
                                visible: slot.modelData === "line"
                                anchors.fill: parent
                                color: "white"
                            }
                        }
                    }
                }
                MineSkeletonLine { lineWidth: shimmer.width * 0.7; lineHeight: 10 }
                MineSkeletonLine { lineWidth: shimmer.width * 0.45; lineHeight: 10 }
            }
        }
    }
}
