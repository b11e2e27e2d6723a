pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.BookResources

// "/book-resources", the catalogue: the search bar, the category chips (a side list on large
// screens) and the grid of resource cards (3 columns narrow, 4 wide, 5 on desktop-sized windows)
// with pull-to-refresh and the next page loaded near the end. Every decision is the controller's.
AppPage {
    id: root
    // The chips: "全部" (the empty category) before the catalogue's own.
    readonly property var chipCategories: [""]

    required property BookResourcesController controller
    required property RouteContext route

    readonly property bool wide: Screens.isLargeScreen
    readonly property int columns: root.controller.gridColumns(Screens.isLargeScreen, Screens.isDesktop)
    readonly property real cardRatio: 0.68
    readonly property int columnGap: root.wide ? 14 : 10
    readonly property int rowGap: root.wide ? 14 : 26
    readonly property int sidePanelWidth: 260

    title: "图书资源"
    // Owned by the page: a component of nobody's is collected, and the bar loses its icon.
    leading: Qt.createComponent(Qt.resolvedUrl("BarLibraryIcon.qml"), Component.PreferSynchronous, root)
    appBar.objectName: "appBar"
    hasLeadingHandler: true
    onBackPressed: Router.back()
    actions: [
        UnifiedAppBarButton {
            objectName: "refreshButton"
            icon: "refresh"
            iconFamily: "Material Icons"
            onPressed: root.controller.refresh()
        }
    ]

    Item {
        anchors.fill: parent

        // The side panel of large screens.
        Item {
            id: sidePanel
            objectName: "sidePanel"
            // Out of use while hidden: its search field would keep the keys after a resize and
            // change the search unseen (the same for the narrow layout's field below).
            visible: root.wide
            enabled: root.wide
            width: root.wide ? root.sidePanelWidth : 0
            height: parent.height

            SearchField {
                id: wideSearch
                width: parent.width
                // Less outer spacing in the 260-wide panel, so the hint keeps its room.
                horizontalMargin: Tokens.spacingMedium
            }
            Flickable {
                anchors.top: wideSearch.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                contentHeight: categoryList.implicitHeight
                clip: true
                Column {
                    id: categoryList
                    objectName: "categoryList"
                    visible: root.controller.categories.length > 0
                    width: parent.width
                    padding: Tokens.spacingLarge
                    spacing: Tokens.spacingSmall
                    FilterTitle {}
                    CategoryRow { name: ""; label: "全部"; icon: "apps" }
                    Repeater {
                        model: root.controller.categories
                        CategoryRow {
                            required property string modelData
                            name: modelData
                            label: modelData
                            icon: root.controller.getCategoryIcon(modelData)
                        }
                    }
                }
            }
            Rectangle {
                anchors.right: parent.right
                width: Tokens.borderWidth
                height: parent.height
                color: Tokens.border
            }
        }

        Column {
            id: main
            x: sidePanel.width
            width: parent.width - sidePanel.width
            height: parent.height

            SearchField {
                id: narrowSearch
                visible: !root.wide
                enabled: !root.wide
                width: parent.width
                height: root.wide ? 0 : implicitHeight
            }
            Rectangle {
                id: filterCard
                objectName: "categoryFilter"
                visible: !root.wide && root.controller.categories.length > 0
                x: Tokens.spacingXLarge
                width: parent.width - 2 * x
                height: visible ? filterColumn.implicitHeight + 2 * Tokens.spacingMedium : 0
                radius: Tokens.radiusLarge
                color: Tokens.card
                Column {
                    id: filterColumn
                    x: Tokens.spacingMedium
                    y: Tokens.spacingMedium
                    width: parent.width - 2 * x
                    spacing: Tokens.spacingSmall
                    FilterTitle {}
                    // A row that keeps where it was scrolled when a further page brings new
                    // categories (a list view given a new list would go back to its start).
                    Flickable {
                        id: chipRow
                        objectName: "categoryChips"
                        width: parent.width
                        height: Tokens.controlSize
                        contentWidth: chips.implicitWidth
                        flickableDirection: Flickable.HorizontalFlick
                        clip: true
                        onContentWidthChanged: chipRow.contentX = Math.max(0, Math.min(chipRow.contentX, chipRow.contentWidth - chipRow.width))
                        Row {
                            id: chips
                            spacing: Tokens.spacingSmall
                            Repeater {
                                model: root.chipCategories.concat(root.controller.categories)
                                delegate: CategoryChip {
                                    required property string modelData
                                    name: modelData
                                    label: modelData === "" ? "全部" : modelData
                                    icon: modelData === "" ? "apps" : root.controller.getCategoryIcon(modelData)
                                }
                            }
                        }
                    }
                }
            }

            Item {
                id: area
                width: parent.width
                height: parent.height - narrowSearch.height - filterCard.height

                LoadingAnimation {
                    objectName: "resourcesLoading"
                    anchors.centerIn: parent
                    visible: root.controller.isLoadingResources && root.controller.resourceCount === 0
                    size: 2
                    message: "正在加载精彩内容..."
                }

                Column {
                    objectName: "emptyState"
                    anchors.centerIn: parent
                    visible: !root.controller.isLoadingResources && root.controller.resourceCount === 0
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Tokens.actionButtonSize * 2
                        height: width
                        radius: Tokens.radiusXLarge
                        color: Tokens.alpha(Tokens.primary, 0.1)
                        AppIcon {
                            anchors.centerIn: parent
                            name: "library_books"
                            size: Tokens.actionButtonSize
                            color: Tokens.primary
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "暂无图书资源"
                        color: Tokens.text
                        font.pixelSize: Tokens.fontSizeTitle
                        font.weight: Font.DemiBold
                        font.family: Tokens.fontFamily
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "请登录后再试或调整筛选条件"
                        color: Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                    }
                }

                GridView {
                    id: grid
                    objectName: "resourcesGrid"
                    anchors.fill: parent
                    anchors.leftMargin: Tokens.spacingXLarge - root.columnGap / 2
                    anchors.rightMargin: Tokens.spacingXLarge - root.columnGap / 2
                    visible: root.controller.resourceCount > 0
                    clip: true
                    boundsBehavior: Flickable.DragAndOvershootBounds
                    cellWidth: width / root.columns
                    cellHeight: (cellWidth - root.columnGap) / root.cardRatio + root.rowGap
                    model: root.controller.resources
                    delegate: Item {
                        id: cell
                        required property var view
                        required property int index
                        width: grid.cellWidth
                        height: grid.cellHeight
                        BookResourceCard {
                            objectName: "resourceCard_" + cell.index
                            x: root.columnGap / 2
                            width: cell.width - root.columnGap
                            height: width / root.cardRatio
                            view: cell.view
                            onTapped: root.controller.openResourceDetailAt(cell.index)
                        }
                    }
                    // Room below the last row while more may follow; the load-more line scrolls in it.
                    bottomMargin: root.controller.hasMore || root.controller.isLoadingMore ? Tokens.buttonHeight * 2 : 0
                    // Not the view's `footer`: a view in a file of bound components makes none (Qt 6.4).
                    // Put in the view's content, it stands just below the last row and scrolls with it.
                    Column {
                        objectName: "loadMoreFooter"
                        parent: grid.contentItem
                        x: (grid.width - width) / 2
                        y: grid.originY + grid.contentHeight + Tokens.spacingSmall
                        visible: root.controller.isLoadingMore
                        spacing: Tokens.spacingTiny
                        LoadingAnimation {
                            anchors.horizontalCenter: parent.horizontalCenter
                            size: 0
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "加载更多..."
                            color: Tokens.secondaryText
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                        }
                    }
                    // 200 pixels before the end of the scroll range (the load-more room included)
                    // asks for the next page.
                    onContentYChanged: {
                        if (grid.contentHeight > 0
                                && grid.contentY >= grid.originY + grid.contentHeight + grid.bottomMargin - grid.height - 200
                                && root.controller.hasMore && !root.controller.isLoadingMore)
                            root.controller.loadMoreResources()
                    }
                }

                UnifiedSliverRefreshControl {
                    objectName: "resourcesRefresh"
                    flickable: grid
                    refreshAction: () => new Promise(resolve => root.controller.refresh(resolve))
                }
            }
        }
    }

    component SearchField: UnifiedSearchBar {
        initialText: root.controller.searchKeyword
        hintText: "搜索书名、作者、描述..."
        showSearchButton: false
        showRefreshButton: false
        onChanged: text => root.controller.searchTextChanged(text)
        onClear: root.controller.clearFilter()
    }

    component FilterTitle: IconLabel {
        icon: "filter_list"
        label: "分类筛选"
        color: Tokens.text
        pixelSize: Tokens.fontSizeBody
        weight: Font.DemiBold
    }

    component CategoryChip: Rectangle {
        id: chip
        property string name
        property string label
        property string icon
        readonly property bool selected: root.controller.selectedCategory === chip.name
        objectName: "categoryChip_" + (chip.name === "" ? "all" : chip.name)
        width: chipText.implicitWidth + Tokens.spacingXLarge
        height: Tokens.controlSize
        radius: height / 2
        color: chip.selected ? Tokens.primary : Tokens.alpha(Tokens.primary, 0.08)
        IconLabel {
            id: chipText
            anchors.centerIn: parent
            icon: chip.icon
            label: chip.label
            color: chip.selected ? "white" : Tokens.text
            pixelSize: Tokens.fontSizeSmall
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.filterByCategory(chip.name)
        }
    }

    component CategoryRow: Rectangle {
        id: categoryRow
        property string name
        property string label
        property string icon
        readonly property bool selected: root.controller.selectedCategory === categoryRow.name
        objectName: "categoryRow_" + (categoryRow.name === "" ? "all" : categoryRow.name)
        width: parent ? parent.width - 2 * Tokens.spacingLarge : 0
        height: Tokens.buttonHeight
        radius: Tokens.radiusMedium
        color: categoryRow.selected ? Tokens.alpha(Tokens.primary, 0.12) : "transparent"
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: Tokens.spacingSmall
            spacing: Tokens.spacingMedium
            Rectangle {
                width: Tokens.controlSize * 0.8
                height: width
                radius: Tokens.radiusSmall
                color: categoryRow.selected ? Tokens.primary : Tokens.alpha(Tokens.primary, 0.1)
                AppIcon {
                    anchors.centerIn: parent
                    name: categoryRow.icon
                    size: Tokens.iconSizeSmall
                    color: categoryRow.selected ? "white" : Tokens.primary
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: categoryRow.label
                textFormat: Text.PlainText
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
            }
        }
        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: Tokens.spacingSmall
            anchors.verticalCenter: parent.verticalCenter
            visible: categoryRow.selected
            name: "check_circle"
            size: Tokens.iconSizeSmall
            color: Tokens.primary
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.filterByCategory(categoryRow.name)
        }
    }
}
