pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The store's category filter: "全部" and the loaded category names as chips (placeholders until
// they have loaded), wrapping on large screens, one scrolling row otherwise. A chip reports the
// choice to the category state.
ColumnLayout {
    id: root

    // The store's category state: categories, selectedCategory, selectedCategoryName,
    // selectCategory(), selectCategoryByName(name).
    required property var controller

    readonly property string selectedLabel: VocabularyWidgetRules.selectedChipLabel(
        root.controller.selectedCategory, root.controller.selectedCategoryName)
    readonly property bool loaded: root.controller.categories.length > 0

    function choose(text) {
        if (VocabularyWidgetRules.chipMeansAll(text))
            root.controller.selectCategory()
        else
            root.controller.selectCategoryByName(text)
    }

    spacing: Tokens.spacingMedium

    // The chips change in place when categories join, so a scrolled row stays where it was.
    CategoryChipModel {
        id: chipModel
        categories: root.controller.categories
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Tokens.spacingSmall
        Rectangle { width: 4; height: 16; radius: width / 2; color: Tokens.primary }
        Text {
            Layout.fillWidth: true
            text: "分类筛选"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeMedium
            font.bold: true
            color: Tokens.text
        }
        Rectangle {
            implicitWidth: badge.implicitWidth + 2 * Tokens.spacingSmall
            implicitHeight: badge.implicitHeight + Tokens.spacingTiny * 2
            radius: height / 2
            color: Tokens.primary
            Text {
                id: badge
                objectName: "selectedBadge"
                anchors.centerIn: parent
                text: root.selectedLabel
                textFormat: Text.PlainText
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeCaption
                color: "white"
            }
        }
    }

    // Placeholders while the categories load, cut at the edge: the row of six is wider than a
    // phone, and its width must not widen the column it stands in (nor the search bar above).
    Item {
        visible: !root.loaded
        Layout.fillWidth: true
        Layout.preferredHeight: 50
        clip: true
        Row {
            objectName: "chipSkeleton"
            spacing: 8
            Repeater {
                model: 6
                delegate: CustomShimmerWidget {
                    width: 80
                    height: 32
                    radius: height / 2
                    baseColor: Tokens.dark ? Tokens.alpha("white", 0.08) : "#E8E8E8"
                    highlightColor: Tokens.dark ? Tokens.alpha("white", 0.16) : Tokens.materialNeutralFaint
                    Rectangle {
                        width: 80
                        height: 32
                        radius: Tokens.radiusLarge
                        color: Tokens.dark ? Tokens.alpha("white", 0.1) : "#E8E8E8"
                    }
                }
            }
        }
    }

    Component {
        id: chip
        Item {
            id: pill
            required property string name
            readonly property bool selected: pill.name === root.selectedLabel
            objectName: "chip_" + pill.name
            y: 4
            implicitWidth: chipRow.implicitWidth + 2 * Tokens.spacingLarge
            implicitHeight: 36
            // The selected chip's soft glow in the primary colour.
            ShadowOf {
                objectName: "chipShadow"
                target: pillFill
                shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 2, blur: 8, spread: 0})
                cornerRadius: pillFill.radius
                opacity: pill.selected ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
            }
            Rectangle {
                id: pillFill
                anchors.fill: parent
                radius: height / 2
                color: pill.selected ? Tokens.primary : Tokens.alpha(Tokens.card, 0.8)
                border.width: 1
                border.color: pill.selected ? Tokens.alpha(Tokens.primary, 0)
                    : Tokens.dark ? Tokens.alpha("white", 0.12) : Tokens.border
                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }
            }
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                Rectangle {
                    visible: pill.selected
                    opacity: pill.selected ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    radius: width / 2
                    color: "white"
                    VocabularyIcon {
                        anchors.centerIn: parent
                        name: "check"
                        size: 12
                        color: Tokens.primary
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: pill.name
                    textFormat: Text.PlainText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: pill.selected ? Font.DemiBold : Font.Medium
                    color: pill.selected ? "white" : Tokens.dark ? Tokens.materialNeutralLight : Tokens.materialNeutralDarkest
                    Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.choose(pill.name)
            }
        }
    }

    // Large screens: wrapping chips in a tinted panel.
    Rectangle {
        visible: root.loaded && Screens.isLargeScreen
        Layout.fillWidth: true
        implicitHeight: wrap.implicitHeight + 2 * Tokens.spacingMedium
        radius: Tokens.radiusLarge
        color: Tokens.alpha(Tokens.primary, 0.04)
        Flow {
            id: wrap
            x: Tokens.spacingMedium
            y: Tokens.spacingMedium
            width: parent.width - 2 * Tokens.spacingMedium
            spacing: 6
            Repeater {
                model: Screens.isLargeScreen ? chipModel : null
                delegate: chip
            }
        }
    }
    // Otherwise: one horizontally scrolling row.
    ListView {
        objectName: "chipRow"
        visible: root.loaded && !Screens.isLargeScreen
        Layout.fillWidth: true
        Layout.preferredHeight: 44
        orientation: ListView.Horizontal
        spacing: 6
        clip: true
        model: Screens.isLargeScreen ? null : chipModel
        delegate: chip
    }
}
