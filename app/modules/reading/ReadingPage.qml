pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.Reading

// The reading tab of the home shell: the title bar with its refresh button, the search field,
// the four category tabs and the article list with its placeholder, end item and empty view, in
// one scroll view that pulls to refresh. Every state is the permanent controller's, so switching
// tabs away and back shows everything as it was.
AppPage {
    id: root
    objectName: "readingPage"

    property ReadingController controller: ReadingHome.controller
    readonly property bool wide: Screens.isTabletLandscape
    readonly property int sideMargin: root.wide ? Tokens.spacingHuge : Tokens.spacingLarge
    readonly property bool loading: root.controller.isLoading
    readonly property int articleCount: root.controller.articleCount
    readonly property var categoryTabs: [
        {label: "全部", category: 0},
        {label: "文化", category: 3},
        {label: "故事", category: 2},
        {label: "生活", category: 4}
    ]

    appBar.objectName: "tabTitle"
    title: "俄语阅读"
    // A tab at the root of the app: nothing to go back to, so no leading box.
    hideBackButton: true
    actions: [
        UnifiedAppBarButton {
            objectName: "refreshArticlesButton"
            icon: "refresh"
            iconFamily: "Material Icons"
            tooltip: "刷新文章"
            onPressed: {
                ReadingFeedback.lightImpact()
                root.controller.refresh()
            }
        }
    ]

    TabletAdaptiveContainer {
        id: bodyBox
        anchors.fill: parent
        maxWidth: Tokens.contentWidthMedium

        Flickable {
            id: body
            objectName: "readingBody"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + Tokens.spacingHuge
            boundsBehavior: Flickable.DragAndOvershootBounds
            onContentYChanged: root.controller._onScroll(body.contentY - body.originY,
                                                         Math.max(0, body.contentHeight - body.height))

            Column {
                id: content
                width: body.width
                spacing: 0

                UnifiedSearchBar {
                    id: searchBar
                    objectName: "readingSearchBar"
                    x: root.sideMargin - Tokens.spacingXLarge
                    width: content.width - 2 * x
                    initialText: root.controller.searchController.text
                    hintText: "搜索文章..."
                    showSearchButton: false
                    showRefreshButton: false
                    onChanged: text => {
                        root.controller.searchController.edit(text, searchBar.field.cursorPosition)
                        if (text.length > 0)
                            root.controller.searchArticles(text)
                        else
                            root.controller.clearSearch()
                    }
                    onClear: root.controller.clearSearch()
                }

                // The category tabs: four of equal width, 12 apart.
                Row {
                    id: filterBar
                    objectName: "categoryTabs"
                    x: root.sideMargin
                    width: content.width - 2 * root.sideMargin
                    spacing: Tokens.spacingMedium
                    bottomPadding: Tokens.spacingLarge
                    Repeater {
                        model: root.categoryTabs
                        delegate: Item {
                            id: tab
                            required property var modelData
                            required property int index
                            readonly property bool selected: root.controller.selectedCategory === tab.modelData.category
                            objectName: "categoryTab_" + tab.index
                            width: (filterBar.width - 3 * filterBar.spacing) / 4
                            height: Tokens.controlSize

                            ShadowOf {
                                target: tabFill
                                shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 2, blur: 8, spread: 0})
                                cornerRadius: tabFill.radius
                                opacity: tab.selected ? 1 : 0
                                visible: opacity > 0
                                Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
                            }
                            Rectangle {
                                id: tabFill
                                anchors.fill: parent
                                radius: Tokens.radiusMedium
                                color: tab.selected ? Tokens.primary : Tokens.card
                                border.width: Tokens.borderWidth
                                border.color: tab.selected ? Tokens.alpha(Tokens.primary, 0) : Tokens.border
                                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                                Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }
                            }
                            Text {
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: tab.modelData.label
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeSmall
                                font.weight: tab.selected ? Font.DemiBold : Font.Medium
                                color: tab.selected ? "white" : Tokens.secondaryText
                                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    ReadingFeedback.selectionClick()
                                    root.controller.changeCategory(tab.modelData.category)
                                }
                            }
                        }
                    }
                }

                // The placeholder list while a first page loads.
                Column {
                    objectName: "articlesSkeleton"
                    visible: root.loading
                    x: root.sideMargin
                    width: content.width - 2 * root.sideMargin
                    spacing: Tokens.spacingLarge
                    Repeater {
                        model: root.loading ? 6 : 0
                        delegate: ArticleCardSkeleton {
                            width: parent ? parent.width : 0
                            large: root.wide
                        }
                    }
                }

                // The articles, then the end item.
                Column {
                    objectName: "articlesList"
                    visible: !root.loading && root.articleCount > 0
                    x: root.sideMargin
                    width: content.width - 2 * root.sideMargin
                    spacing: 0
                    Repeater {
                        model: root.loading ? null : root.controller.articles
                        delegate: OptimizedArticleCard {
                            id: card
                            required property int index
                            objectName: "article_" + card.index
                            width: parent ? parent.width : 0
                            isTabletLandscape: root.wide
                            onTapped: root.controller.selectArticle(card.index)
                        }
                    }
                    Item {
                        objectName: "listEnd"
                        width: parent.width
                        height: Math.max(Tokens.buttonHeight, endMarker.visible ? endMarker.height : 0) + Tokens.spacingLarge
                        LoadingAnimation {
                            objectName: "loadingMore"
                            anchors.centerIn: parent
                            visible: root.controller.hasMore
                            size: 0
                        }
                        Text {
                            id: endMarker
                            objectName: "endMarker"
                            anchors.centerIn: parent
                            width: parent.width
                            visible: !root.controller.hasMore
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            text: "— 已经到底了，在滑我就只有一条底裤了 —"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                            color: ArticleCardStyle.mutedText()
                        }
                    }
                }

                // Nothing to show.
                Item {
                    objectName: "emptyArticles"
                    visible: !root.loading && root.articleCount === 0
                    width: content.width
                    height: visible ? Math.max(body.height - searchBar.height - filterBar.height, 240) : 0
                    Column {
                        anchors.centerIn: parent
                        spacing: Tokens.spacingLarge
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 96
                            height: 96
                            radius: width / 2
                            color: Tokens.alpha(Tokens.primary, 0.1)
                            AppIcon {
                                anchors.centerIn: parent
                                name: "menu_book"
                                size: Tokens.fontSizeDisplay * 2
                                color: Tokens.primary
                                opacity: 0.5
                            }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "暂无相关文章"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeMedium
                            color: ArticleCardStyle.mutedText()
                        }
                    }
                }
            }
        }

        UnifiedSliverRefreshControl {
            objectName: "readingRefresh"
            flickable: body
            refreshAction: () => new Promise(resolve => root.controller.refresh(resolve))
        }
    }
}
