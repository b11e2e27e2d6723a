pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.VocabularyStore
import Zorkamo.Vocabulary

// The category sidebar of large screens: title and refresh, search, and "全部" with the
// catalogue's categories (placeholders until they have loaded).
Rectangle {
    id: root

    required property VocabularyStoreController controller

    implicitWidth: 220
    color: Tokens.card

    function isSelected(name) {
        if (name === "全部")
            return root.controller.selectedCategory === 0
        return name === root.controller.selectedCategoryTitle && root.controller.selectedCategory !== 0
    }

    CategoryChipModel {
        id: categoryRows
        categories: root.controller.categories
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Tokens.spacingMedium
        spacing: Tokens.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: "词书商店"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                color: Tokens.text
            }
            UnifiedAppBarButton {
                objectName: "sidebarRefresh"
                icon: "refresh"
                iconFamily: "Material Icons"
                tooltip: "刷新"
                onPressed: root.controller.refresh()
            }
        }
        VocabularySearchBarWidget {
            Layout.fillWidth: true
            searchQuery: root.controller.searchQuery
            hintTextOverride: "搜索词书..."
            // The column's own padding is the field's margin: with the bar's default spacing on
            // top of it the 220-wide column leaves the hint no room.
            horizontalMargin: 0
            onQueryChanged: text => root.controller.updateSearchQuery(text)
            onRefresh: root.controller.refresh()
        }
        Text {
            text: "分类浏览"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            color: Tokens.secondaryText
        }
        ListView {
            id: list
            objectName: "sidebarCategories"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Tokens.spacingTiny
            // The rows change in place when a refresh brings a category, so a scrolled list stays
            // where it was; placeholders until the categories have loaded, none while signed out
            // (they never load then).
            model: root.controller.categories.length > 0 ? categoryRows : (root.controller.isLoggedIn ? 8 : 0)
            delegate: Rectangle {
                id: item
                required property var model
                required property int index
                readonly property bool placeholder: root.controller.categories.length === 0
                readonly property string name: item.placeholder ? "" : String(item.model.name)
                readonly property bool selected: !item.placeholder && root.isSelected(item.name)
                // The selected row's ink: on the dark card the primary colour sinks into the row's
                // own tint, so it is lifted towards the theme's ink there.
                readonly property color accent: Tokens.dark ? Qt.tint(Tokens.primary, Tokens.alpha(Tokens.text, 0.4)) : Tokens.primary
                objectName: item.placeholder ? "categoryPlaceholder" : "category_" + item.name
                width: list.width
                height: 40
                radius: Tokens.radiusMedium
                color: item.selected ? Tokens.alpha(Tokens.primary, 0.12) : "transparent"

                SkeletonShape {
                    visible: item.placeholder
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingTiny
                    radius: Tokens.radiusSmall
                }
                RowLayout {
                    visible: !item.placeholder
                    anchors.fill: parent
                    anchors.leftMargin: Tokens.spacingMedium
                    anchors.rightMargin: Tokens.spacingMedium
                    Text {
                        Layout.fillWidth: true
                        text: item.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        font.bold: item.selected
                        color: item.selected ? item.accent : Tokens.text
                    }
                    AppIcon {
                        visible: item.selected
                        name: "chevron_right"
                        size: Tokens.fontSizeTitle
                        color: item.accent
                    }
                }
                TapHandler {
                    enabled: !item.placeholder
                    onTapped: {
                        if (item.name === "全部")
                            root.controller.selectCategory()
                        else
                            root.controller.selectCategoryByName(item.name)
                    }
                }
            }
        }
    }
}
