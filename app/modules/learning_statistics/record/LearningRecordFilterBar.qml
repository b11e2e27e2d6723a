pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "筛选" with the count of matching words, and the chips "全部", "已掌握" and "需复习".
ColumnLayout {
    id: root

    required property LearningRecordController controller

    spacing: Tokens.spacingSmall

    RowLayout {
        Layout.fillWidth: true
        Text {
            text: "筛选"
            font.pixelSize: Tokens.fontSizeMedium
            font.bold: true
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "totalCountText"
            text: "共 " + root.controller.totalCount + " 个单词"
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
    }
    Row {
        spacing: Tokens.spacingSmall
        Repeater {
            model: [
                { name: "all", label: "全部", tone: Tokens.primary },
                { name: "mastered", label: "已掌握", tone: Tokens.right },
                { name: "review", label: "需复习", tone: Tokens.fair }
            ]
            delegate: Rectangle {
                id: chip
                required property var modelData
                readonly property bool chosen: chip.modelData.name === "mastered" ? root.controller.masteredOnly
                                             : chip.modelData.name === "review" ? root.controller.reviewOnly
                                             : !root.controller.masteredOnly && !root.controller.reviewOnly
                objectName: "filterChip_" + chip.modelData.name
                width: chipText.implicitWidth + 2 * Tokens.spacingLarge
                height: chipText.implicitHeight + Tokens.spacingSmall * 1.5
                radius: Tokens.radiusPill
                color: chip.chosen ? chip.modelData.tone : Tokens.alpha(chip.modelData.tone, 0.1)
                border.width: Tokens.borderWidth
                border.color: chip.modelData.tone
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: chip.modelData.label
                    font.pixelSize: Tokens.fontSizeSmall
                    font.bold: chip.chosen
                    font.family: Tokens.fontFamily
                    color: chip.chosen ? Tokens.card : chip.modelData.tone
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        if (chip.modelData.name === "mastered")
                            root.controller.setMasteredOnly(true)
                        else if (chip.modelData.name === "review")
                            root.controller.setReviewOnly(true)
                        else
                            root.controller.clearMasteredAndReviewFilters()
                    }
                }
            }
        }
    }
}
