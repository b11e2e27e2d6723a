pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "筛选" with the count of matching words, and the chips "全部", "已掌握" and "需复习" in a row
// that scrolls sideways. Every tap reloads the list from its first page.
ColumnLayout {
    id: root

    required property LearningRecordController controller

    spacing: Tokens.spacingSmall

    RowLayout {
        Layout.fillWidth: true
        spacing: Tokens.spacingSmall
        Rectangle {
            implicitWidth: 4
            implicitHeight: 16
            radius: width / 2
            color: Tokens.primary
        }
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
            text: root.controller.totalCountText
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
    }
    // The row of chips, 36 high. It scrolls and clips in a frame that reaches past the row on
    // every side by the shadow's room, so the selected chip's soft shadow is not cut at the row's
    // edges.
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 36

        Flickable {
            id: chipScroll
            readonly property int shadowRoom: Tokens.spacingMedium
            objectName: "filterChips"
            anchors.fill: parent
            anchors.margins: -chipScroll.shadowRoom
            contentWidth: chips.implicitWidth + 2 * chipScroll.shadowRoom
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: chips
                x: chipScroll.shadowRoom
                y: chipScroll.shadowRoom
                height: chipScroll.height - 2 * chipScroll.shadowRoom
                spacing: 8
                Repeater {
                    model: [
                        { name: "all", label: "全部", tone: Tokens.primary },
                        { name: "mastered", label: "已掌握", tone: StatisticsStyle.materialGreen() },
                        { name: "review", label: "需复习", tone: StatisticsStyle.orange() }
                    ]
                    delegate: Item {
                        id: chip
                        required property var modelData
                        readonly property bool chosen: chip.modelData.name === "mastered" ? root.controller.masteredOnly
                                                     : chip.modelData.name === "review" ? root.controller.reviewOnly
                                                     : !root.controller.masteredOnly && !root.controller.reviewOnly
                        objectName: "filterChip_" + chip.modelData.name
                        width: chipRow.implicitWidth + 2 * Tokens.spacingLarge
                        height: 32
                        anchors.verticalCenter: parent.verticalCenter
                        // The soft shadow in the chip's own colour, while it is selected.
                        ShadowOf {
                            target: face
                            shadow: ({color: Tokens.alpha(chip.modelData.tone, 0.3), x: 0, y: 2, blur: Tokens.spacingSmall, spread: 0})
                            cornerRadius: face.radius
                            opacity: chip.chosen ? 1 : 0
                            Behavior on opacity { NumberAnimation { duration: StatisticsStyle.crossFadeMs() } }
                        }
                        Rectangle {
                            id: face
                            anchors.fill: parent
                            radius: height / 2
                            color: chip.chosen ? chip.modelData.tone : Tokens.alpha(Tokens.text, Tokens.dark ? 0.08 : 0.04)
                            // The border fades into the fill rather than vanishing at once.
                            border.width: Tokens.borderWidth
                            border.color: chip.chosen ? chip.modelData.tone : Tokens.border
                            Behavior on color { ColorAnimation { duration: StatisticsStyle.crossFadeMs() } }
                            Behavior on border.color { ColorAnimation { duration: StatisticsStyle.crossFadeMs() } }
                        }
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: Tokens.spacingTiny
                            Rectangle {
                                objectName: "chipCheck"
                                visible: chip.chosen
                                anchors.verticalCenter: parent.verticalCenter
                                width: 16
                                height: 16
                                radius: width / 2
                                color: "white"
                                AppIcon {
                                    anchors.centerIn: parent
                                    name: "check"
                                    size: Tokens.fontSizeSmall
                                    color: chip.modelData.tone
                                }
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.PlainText
                                text: chip.modelData.label
                                font.pixelSize: Tokens.fontSizeSmall
                                font.bold: chip.chosen
                                font.family: Tokens.fontFamily
                                color: chip.chosen ? "white" : Tokens.secondaryText
                                Behavior on color { ColorAnimation { duration: StatisticsStyle.crossFadeMs() } }
                            }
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
    }
}
