pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Favorites

// The user's favourite words: category chips that filter the list, the cards, pull to refresh
// and the next page near the end; app-bar actions for looped listening, the display settings and
// the category management.
AppPage {
    id: root
    objectName: "favoriteWordsPage"

    required property FavoriteWordsController controller
    required property RouteContext route

    // Side margins: the content keeps a readable width on a wide window.
    readonly property int edge: Math.max(Screens.isLargeScreen ? Tokens.spacingXLarge : Tokens.spacingLarge,
                                         (root.width - 860) / 2)

    function _showBrainwashDialog() { brainwashDialog.open() }
    function showSettings() { settingsDrawer.open() }

    appBar.objectName: "appBar"
    // The heart takes the title's colour (white in dark mode, primary in light): a white heart
    // would vanish on the light bar.
    appBar.titleIcon: "favorite"
    // Three actions beside the title leave it no room on a narrow phone: they go to a line of
    // their own under the panel instead of cutting "我的收藏".
    appBar.wrapActions: true
    title: "我的收藏"
    actions: [
        UnifiedAppBarButton {
            objectName: "brainwashButton"
            icon: "psychology"
            iconFamily: "Material Icons"
            tooltip: "单词洗脑"
            onPressed: root._showBrainwashDialog()
        },
        UnifiedAppBarButton {
            objectName: "settingsButton"
            icon: "tune"
            iconFamily: "Material Icons"
            tooltip: "预览设置"
            onPressed: root.showSettings()
        },
        UnifiedAppBarButton {
            objectName: "categoryButton"
            icon: "folder"
            iconFamily: "Material Icons"
            tooltip: "分类管理"
            onPressed: root.controller.openCategoryManagement()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Category filter; takes no space without categories.
        ColumnLayout {
            objectName: "categoryFilter"
            Layout.fillWidth: true
            Layout.leftMargin: root.edge
            Layout.rightMargin: root.edge
            Layout.topMargin: Tokens.spacingMedium
            visible: chipList.count > 0
            spacing: Tokens.spacingSmall

            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                Rectangle { width: 4; height: 16; radius: width / 2; color: Tokens.primary }
                Text {
                    text: "分类"
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "totalText"
                    text: "共 " + root.controller.totalCount + " 个单词"
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
            }

            ListView {
                id: chipList
                objectName: "categoryChips"
                Layout.fillWidth: true
                Layout.preferredHeight: Tokens.controlSize + 8
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                model: root.controller.categoryChips
                delegate: Item {
                    id: chipSlot
                    required property string categoryName
                    required property bool selected
                    required property int wordCount
                    required property var row
                    width: chip.width
                    height: chipList.height
                    // The selected chip stands raised on a soft shadow of its colour.
                    ShadowOf {
                        target: chip
                        opacity: chip.selected ? 1 : 0
                        visible: opacity > 0
                        Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
                        shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 2, blur: 6, spread: 0})
                        cornerRadius: chip.radius
                    }
                    Rectangle {
                        id: chip
                        readonly property string categoryName: chipSlot.categoryName
                        readonly property bool selected: chipSlot.selected
                        readonly property int wordCount: chipSlot.wordCount
                        readonly property var row: chipSlot.row
                        objectName: "chip_" + chip.categoryName
                        y: 4
                        height: Tokens.controlSize
                        width: chipRow.implicitWidth + 2 * Tokens.spacingLarge
                        radius: height / 2
                        color: chip.selected ? Tokens.primary : Tokens.card
                        // The selected chip's border melts into its fill.
                        border.width: Tokens.borderWidth
                        border.color: chip.selected ? Tokens.primary : Tokens.border
                        Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                        Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: Tokens.spacingTiny
                            AppIcon {
                                visible: chip.selected
                                name: "check"
                                size: Tokens.fontSizeSmall + 2
                                color: "white"
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: chip.categoryName
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                                font.weight: chip.selected ? Font.DemiBold : Font.Normal
                                color: chip.selected ? "white" : Tokens.text
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Rectangle {
                                objectName: "badge"
                                visible: chip.wordCount > 0
                                anchors.verticalCenter: parent.verticalCenter
                                // Grows with the count at a large text size.
                                height: Math.max(18, badgeText.implicitHeight + 2)
                                width: Math.max(height, badgeText.implicitWidth + 8)
                                radius: height / 2
                                // A faint veil on the selected chip: any lighter and the white count
                                // fades into it.
                                color: chip.selected ? Tokens.alpha("white", 0.12) : Tokens.alpha(Tokens.primary, 0.12)
                                Text {
                                    id: badgeText
                                    anchors.centerIn: parent
                                    textFormat: Text.PlainText
                                    text: chip.wordCount
                                    font.pixelSize: Tokens.fontSizeCaption
                                    font.bold: true
                                    // On the dark card the primary colour sinks into the badge's own
                                    // tint: lifted towards the theme's ink there.
                                    color: chip.selected ? "white"
                                           : Tokens.dark ? Qt.tint(Tokens.primary, Tokens.alpha(Tokens.text, 0.4)) : Tokens.primary
                                }
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.controller.tapCategoryChip(chip.row.id)
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            FavoriteWordsSkeleton {
                objectName: "wordsSkeleton"
                anchors.fill: parent
                anchors.leftMargin: root.edge
                anchors.rightMargin: root.edge
                anchors.topMargin: Tokens.spacingMedium
                visible: root.controller.isLoadingWords
            }

            // Empty view; on a window too short for it, it scrolls from its top.
            Flickable {
                id: emptyViewScroller
                objectName: "emptyViewScroller"
                anchors.fill: parent
                visible: !root.controller.isLoadingWords && root.controller.wordCount === 0
                contentWidth: width
                contentHeight: Math.max(height, emptyCard.height + 2 * Tokens.spacingLarge)
                interactive: emptyViewScroller.contentHeight > emptyViewScroller.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Rectangle {
                    id: emptyCard
                    objectName: "emptyView"
                    x: (emptyViewScroller.width - width) / 2
                    y: (emptyViewScroller.contentHeight - height) / 2
                    width: Math.min(parent.width - 2 * root.edge, 360)
                    height: emptyColumn.implicitHeight + 2 * Tokens.spacingXLarge
                    radius: Tokens.radiusLarge
                    color: Tokens.card
                    border.width: Tokens.borderWidth
                    border.color: Tokens.border
                    ColumnLayout {
                        id: emptyColumn
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingXLarge
                        spacing: Tokens.spacingMedium
                        AppIcon {
                            objectName: "emptyIcon"
                            Layout.alignment: Qt.AlignHCenter
                            name: "favorite_border"
                            size: Tokens.stateGlyphSmall
                            color: Tokens.primary
                        }
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            text: "暂无收藏单词"
                            font.pixelSize: Tokens.fontSizeTitle
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: Tokens.text
                        }
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: "在学习或词典中点击收藏按钮\n将喜欢的单词添加到这里"
                            // Its lines wrap at a large text size on a phone.
                            wrapMode: Text.Wrap
                            font.pixelSize: Tokens.fontSizeBody
                            font.family: Tokens.fontFamily
                            color: Tokens.secondaryText
                        }
                        KitButton {
                            objectName: "toDictionaryButton"
                            Layout.fillWidth: true
                            kind: "outlined"
                            iconName: "search"
                            text: "去词典查词"
                            onClicked: root.controller.openDictionary()
                        }
                    }
                }
            }

            ListView {
                id: list
                objectName: "wordList"
                anchors.fill: parent
                anchors.leftMargin: root.edge
                anchors.rightMargin: root.edge
                visible: !root.controller.isLoadingWords && root.controller.wordCount > 0
                clip: true
                spacing: Tokens.spacingMedium
                topMargin: Tokens.spacingMedium
                // While the next page loads, room for its spinner after the last card.
                bottomMargin: Tokens.spacingLarge + (list.loadingMore ? 56 : 0)
                readonly property bool loadingMore: root.controller.hasMore && root.controller.isLoadingMore
                // Draggable however short the list, so that a pull refreshes even one card.
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.DragAndOvershootBounds
                model: root.controller.favoriteWords
                // A row's role "word" is the card's word.
                delegate: FavoriteWordCard {
                    width: list.width
                    controller: root.controller
                }
                // The next page's spinner follows the last card, in the room the bottom margin
                // keeps (a list in this file makes no footer: bound components, Qt 6.4).
                LoadingAnimation {
                    objectName: "loadMoreIndicator"
                    // A list's own child stands still over its rows; in the content it scrolls
                    // with them.
                    parent: list.contentItem
                    x: (list.width - width) / 2
                    y: list.originY + list.contentHeight + (56 - height) / 2
                    visible: list.loadingMore
                    size: 0
                }
                // Within 200 px of the largest offset (which takes the bottom margin in).
                onContentYChanged: {
                    if (list.contentHeight > 0
                            && list.contentY + list.height >= list.originY + list.contentHeight + list.bottomMargin - 200
                            && root.controller.hasMore && !root.controller.isLoadingMore)
                        root.controller.loadMoreNearEnd()
                }
            }
            UnifiedSliverRefreshControl {
                flickable: list
                refreshAction: () => new Promise(resolve => root.controller.refreshFromPull(resolve))
            }
        }
    }

    FavoriteSettingsDrawer {
        id: settingsDrawer
        controller: root.controller
    }

    FavoriteWordsBrainwashDialog {
        id: brainwashDialog
        controller: root.controller
    }
}
