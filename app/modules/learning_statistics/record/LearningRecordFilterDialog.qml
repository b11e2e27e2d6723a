pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "筛选条件": learning mode, mastery and review chips; a chip applies at once and leaves the dialog
// open. "清除全部" clears the filters, "应用筛选" closes and loads the first page once more.
Popup {
    id: root
    objectName: "filterDialog"

    required property LearningRecordController controller

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? parent.width * 0.9 : 360
    modal: true
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    padding: Tokens.spacingXLarge
    // Kept inside the window: on a low window the sections scroll between the title and the
    // buttons.
    topMargin: Tokens.spacingXLarge
    bottomMargin: Tokens.spacingXLarge
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    // Each opening is a new dialog: it starts at the top, not where the last one was scrolled.
    onAboutToShow: sectionsView.contentY = sectionsView.originY
    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: Tokens.card
    }

    component Chip: Rectangle {
        id: chip
        required property string label
        required property bool chosen
        signal picked()
        width: chipLabel.implicitWidth + 2 * Tokens.spacingLarge
        height: chipLabel.implicitHeight + Tokens.spacingMedium
        radius: Tokens.radiusPill
        color: chip.chosen ? Tokens.primary : Tokens.alpha(Tokens.primary, 0.08)
        border.width: chip.chosen ? 0 : Tokens.borderWidth
        border.color: Tokens.primary
        Text {
            id: chipLabel
            anchors.centerIn: parent
            text: chip.label
            font.pixelSize: Tokens.fontSizeSmall
            font.bold: chip.chosen
            font.family: Tokens.fontFamily
            color: chip.chosen ? "white" : Tokens.primary
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: chip.picked()
        }
    }

    component SectionTitle: Row {
        id: sectionTitle
        required property string icon
        required property string text
        spacing: Tokens.spacingSmall
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: sectionTitle.icon
            size: Tokens.fontSizeMedium + 4
            color: Tokens.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: sectionTitle.text
            font.pixelSize: Tokens.fontSizeMedium
            font.bold: true
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
    }

    // The popup takes the column's implicit size; the column fills what the window leaves it.
    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: Tokens.spacingMedium
        Text {
            text: "筛选条件"
            font.pixelSize: Tokens.fontSizeTitle
            font.bold: true
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        Flickable {
            id: sectionsView
            objectName: "filterSections"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: sections.implicitHeight
            contentWidth: width
            contentHeight: sections.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ColumnLayout {
                id: sections
                width: sectionsView.width
                spacing: Tokens.spacingMedium
                SectionTitle { icon: "school"; text: "学习模式" }
                Flow {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    Repeater {
                        model: [{ label: "全部", value: "" }, { label: "传统模式", value: "traditional" }, { label: "卡片模式", value: "flashcard" }]
                        delegate: Chip {
                            required property var modelData
                            objectName: "modeChip_" + (modelData.value || "all")
                            label: modelData.label
                            chosen: root.controller.selectedLearningMode === modelData.value
                            onPicked: root.controller.setLearningModeFilter(modelData.value)
                        }
                    }
                }
                SectionTitle { icon: "check_circle"; text: "掌握状态" }
                Flow {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    Repeater {
                        model: [{ label: "全部", value: false }, { label: "已掌握", value: true }]
                        delegate: Chip {
                            required property var modelData
                            objectName: "masteredChip_" + modelData.value
                            label: modelData.label
                            chosen: root.controller.masteredOnly === modelData.value
                            onPicked: root.controller.setMasteredOnly(modelData.value)
                        }
                    }
                }
                SectionTitle { icon: "refresh"; text: "复习状态" }
                Flow {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    Repeater {
                        model: [{ label: "全部", value: false }, { label: "需要复习", value: true }]
                        delegate: Chip {
                            required property var modelData
                            objectName: "reviewChip_" + modelData.value
                            label: modelData.label
                            chosen: root.controller.reviewOnly === modelData.value
                            onPicked: root.controller.setReviewOnly(modelData.value)
                        }
                    }
                }
            }
        }
        // At the right end, as wide as the buttons side by side; where the dialog is narrower (a
        // phone at a large text size) they wrap instead of widening the dialog past the window.
        Flow {
            id: actions
            readonly property real rowWidth: {
                let width = 0
                for (let i = 0; i < actions.children.length; ++i)
                    width += actions.children[i].implicitWidth
                return width + Math.max(0, actions.children.length - 1) * actions.spacing
            }
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: Tokens.spacingSmall
            Layout.preferredWidth: Math.min(actions.rowWidth, column.width)
            Layout.maximumWidth: column.width
            spacing: Tokens.spacingTiny
            KitButton {
                objectName: "clearFiltersButton"
                kind: "text"
                text: "清除全部"
                onClicked: {
                    root.controller.clearFilters()
                    root.close()
                }
            }
            KitButton {
                kind: "text"
                text: "取消"
                onClicked: root.close()
            }
            KitButton {
                objectName: "applyFiltersButton"
                text: "应用筛选"
                onClicked: {
                    root.close()
                    root.controller.refresh()
                }
            }
        }
    }
}
