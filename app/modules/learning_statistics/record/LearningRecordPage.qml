pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "学习记录": the learned words with the filter bar, the filter dialog, the display settings,
// pull to refresh and the next page near the end of the list. On a large window the current
// word's details stand beside the list; on a phone a tap opens the word detail page.
AppPage {
    id: root
    objectName: "learningRecordPage"

    required property LearningRecordController controller
    required property RouteContext route

    readonly property bool large: Screens.isLargeScreen
    // The tablet layout's block: at most 1400 wide on a desktop-sized window, else 1200.
    readonly property real blockWidth: Math.min(root.width, Screens.isDesktop ? 1400 : 1200)

    title: "学习记录"
    appBar.objectName: "appBar"
    actions: [
        UnifiedAppBarButton {
            objectName: "displaySettingsButton"
            icon: "tune"
            iconFamily: "Material Icons"
            tooltip: "显示设置"
            onPressed: settingsDrawer.open()
        },
        UnifiedAppBarButton {
            objectName: "filterButton"
            icon: "filter_list"
            iconFamily: "Material Icons"
            tooltip: "筛选/排序"
            onPressed: filterDialog.open()
        },
        Item { implicitWidth: Tokens.spacingSmall; implicitHeight: 1 }
    ]

    Item {
        anchors.fill: parent

        RowLayout {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.large ? root.blockWidth : parent.width
            height: parent.height
            spacing: 0

            // The list pane: the filter bar over the list body.
            ColumnLayout {
                objectName: "listPane"
                Layout.fillHeight: true
                Layout.fillWidth: true
                Layout.preferredWidth: root.large ? 2 : 1
                spacing: Tokens.spacingSmall

                LearningRecordFilterBar {
                    objectName: "filterBar"
                    Layout.fillWidth: true
                    Layout.leftMargin: Tokens.spacingLarge
                    Layout.rightMargin: Tokens.spacingLarge
                    Layout.topMargin: Tokens.spacingSmall
                    controller: root.controller
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    LearningRecordSkeleton {
                        objectName: "recordSkeleton"
                        anchors.fill: parent
                        visible: root.controller.isLoading
                    }

                    // The failed load's message and retry; on a window too short for them, they scroll from their top.
                    Flickable {
                        id: errorScroller
                        objectName: "recordErrorScroller"
                        anchors.fill: parent
                        visible: !root.controller.isLoading && root.controller.hasError
                        contentWidth: width
                        contentHeight: Math.max(height, errorColumn.implicitHeight + 2 * Tokens.spacingLarge)
                        interactive: errorScroller.contentHeight > errorScroller.height
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true

                        Column {
                            id: errorColumn
                            objectName: "recordError"
                            x: (errorScroller.width - width) / 2
                            y: (errorScroller.contentHeight - height) / 2
                            width: parent.width - 2 * Tokens.spacingLarge
                            spacing: Tokens.spacingMedium
                            AppIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: "error_outline"
                                size: 64
                                color: Tokens.secondaryText
                            }
                            Text {
                                objectName: "recordErrorText"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: root.controller.errorMessage
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Tokens.fontSizeMedium
                                font.family: Tokens.fontFamily
                                color: Tokens.text
                            }
                            KitButton {
                                objectName: "retryButton"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: "重试"
                                onClicked: root.controller.refresh()
                            }
                        }
                    }

                    Column {
                        objectName: "recordEmpty"
                        anchors.centerIn: parent
                        spacing: Tokens.spacingMedium
                        visible: !root.controller.isLoading && !root.controller.hasError && root.controller.wordCount === 0
                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "content_paste"
                            size: 64
                            color: Tokens.secondaryText
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "暂无学习记录"
                            font.pixelSize: Tokens.fontSizeMedium
                            font.family: Tokens.fontFamily
                            color: Tokens.text
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "快去学习单词吧~"
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                            color: Tokens.secondaryText
                        }
                    }

                    ListView {
                        id: list
                        objectName: "recordList"
                        anchors.fill: parent
                        anchors.leftMargin: Tokens.spacingLarge
                        anchors.rightMargin: Tokens.spacingLarge
                        visible: !root.controller.isLoading && !root.controller.hasError && root.controller.wordCount > 0
                        clip: true
                        spacing: Tokens.spacingMedium
                        // Room for the last row, "加载更多..." while a further page exists.
                        bottomMargin: root.controller.hasNext ? 56 : Tokens.spacingLarge
                        boundsBehavior: Flickable.DragAndOvershootBounds
                        model: root.controller.learnedWords
                        // A first page answered afresh (a refresh, the reload after learning)
                        // resets the model, which makes every card anew: the cards on show hand
                        // their reveals over by word, and a new card of one of those words takes
                        // its reveal back.
                        property var keptReveals: ({})
                        function dropKeptReveals() { list.keptReveals = {} }
                        Connections {
                            target: root.controller.learnedWords
                            function onModelAboutToBeReset() {
                                const kept = {}
                                const cards = list.contentItem.children
                                for (let i = 0; i < cards.length; ++i) {
                                    if (cards[i].revealed && cards[i].word)
                                        kept[cards[i].word.wordId] = true
                                }
                                list.keptReveals = kept
                            }
                        }
                        delegate: LearnedWordItemCard {
                            required property int index
                            width: list.width
                            hideMode: root.controller.hideMode
                            onTapped: root.controller.openWord(index, root.large)
                            Component.onCompleted: {
                                revealed = list.keptReveals[word.wordId] === true
                                // The list makes the cards on show in one go; the rest start covered.
                                if (Object.keys(list.keptReveals).length > 0)
                                    Qt.callLater(list.dropKeptReveals)
                            }
                        }
                        // The list's last row, in the room the bottom margin keeps: "加载更多..."
                        // whenever a further page exists, whether or not a load is running. It
                        // scrolls with the cards (a list in this file makes no footer: bound
                        // components, Qt 6.4).
                        Row {
                            objectName: "loadMoreRow"
                            // A list's own children stay outside its content: set in it, it scrolls.
                            parent: list.contentItem
                            x: (list.width - width) / 2
                            y: list.originY + list.contentHeight + (56 - height) / 2
                            spacing: Tokens.spacingSmall
                            visible: root.controller.hasNext
                            LoadingAnimation {
                                size: 0
                            }
                            Text {
                                objectName: "loadMoreText"
                                anchors.verticalCenter: parent.verticalCenter
                                text: "加载更多..."
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                        }
                        // Within 200 px of the largest offset (which takes the bottom margin in).
                        onContentYChanged: {
                            if (list.contentHeight > 0 && list.contentY + list.height >= list.contentHeight + list.originY + list.bottomMargin - 200
                                    && root.controller.hasNext && !root.controller.isLoadingMore)
                                root.controller.requestMore()
                        }
                    }
                    UnifiedSliverRefreshControl {
                        flickable: list
                        refreshAction: () => new Promise(resolve => root.controller.refresh(resolve))
                    }
                }
            }

            Rectangle {
                visible: root.large
                Layout.fillHeight: true
                Layout.preferredWidth: Tokens.borderWidth
                color: Tokens.border
            }

            // The detail pane of the current word.
            Item {
                objectName: "detailPane"
                visible: root.large
                Layout.fillHeight: true
                Layout.fillWidth: true
                Layout.preferredWidth: 3

                Column {
                    objectName: "noSelection"
                    anchors.centerIn: parent
                    spacing: Tokens.spacingMedium
                    visible: !root.controller.hasCurrentWord
                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "touch_app"
                        size: 64
                        color: Tokens.secondaryText
                    }
                    Text {
                        text: "请选择一个单词查看详情"
                        font.pixelSize: Tokens.fontSizeMedium
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                }
                WordDetailPanel {
                    objectName: "detailPanel"
                    anchors.fill: parent
                    visible: root.controller.hasCurrentWord
                    controller: root.controller
                }
            }
        }
    }

    LearningRecordFilterDialog {
        id: filterDialog
        controller: root.controller
    }

    LearningRecordSettingsDrawer {
        id: settingsDrawer
        controller: root.controller
    }
}
