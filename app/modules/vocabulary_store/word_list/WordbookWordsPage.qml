pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.VocabularyStore

// The words of one word book: the book's header, the search field and the word cards, with pull
// to refresh and the next page near the end. The app bar holds the export, the quick review and
// the refresh. While the export works, its loading card covers the page.
AppPage {
    id: root
    objectName: "wordbookWordsPage"
    appBar.objectName: "appBar"
    title: "词书单词"
    // Owned by the page: a component of nobody's is collected, and the bar loses its icon.
    leading: Qt.createComponent(Qt.resolvedUrl("WordbookBadgeIcon.qml"), Component.PreferSynchronous, root)
    actions: [
        UnifiedAppBarButton {
            objectName: "exportButton"
            icon: "upload_file"
            iconFamily: "Material Icons"
            tooltip: "导出图片"
            isLoading: pageState.exportBusy
            enabled: pageState.exportEnabled || pageState.exportBusy
            opacity: pageState.exportEnabled || pageState.exportBusy ? 1 : 0.4
            onPressed: pageState.exportTapped()
        },
        UnifiedAppBarButton {
            id: quickReviewButton
            objectName: "quickReviewButton"
            readonly property bool ready: pageState.quickReviewReady
            readonly property bool waiting: pageState.quickReviewWaiting
            icon: quickReviewButton.waiting ? "hourglass_empty" : ""
            iconFamily: "Material Icons"
            color: quickReviewButton.ready ? Tokens.materialRight : Tokens.materialNeutral
            onPressed: root.startQuickReview("")
            KitIcon {
                objectName: "quickReviewBolt"
                visible: !quickReviewButton.waiting
                x: 8
                y: 8
                name: "bolt"
                size: 20
                color: quickReviewButton.color
            }
        },
        UnifiedAppBarButton {
            objectName: "refreshButton"
            icon: "refresh"
            iconFamily: "Material Icons"
            color: pageState.refreshEnabled ? Tokens.primary : Tokens.materialNeutral
            onPressed: pageState.refreshTapped()
        }
    ]

    required property WordbookWordsController controller
    required property RouteContext route

    // Side margins: the content keeps a readable width on a wide window.
    readonly property int edge: Math.max(Tokens.spacingLarge, (root.width - 860) / 2)

    WordbookWordsPageState {
        id: pageState
        controller: root.controller
    }
    // Whether the learner has dragged, flicked or wheeled the list since it was last left for the
    // quick review: the jump back to the saved place, which comes a moment after the return, then
    // leaves the list where the learner took it.
    property bool movedByLearner: false

    // Opens the quick review (at a word, or "" for the list's start).
    function startQuickReview(wordId: string) {
        root.movedByLearner = false
        pageState.quickReviewTapped(wordId)
    }

    Connections {
        target: root.controller
        function onJumpToOffset(offset: real) {
            if (list.moving || root.movedByLearner)
                return
            list.contentY = list.originY - list.topMargin + offset
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            PageLoading {
                objectName: "quickReviewLoading"
                visible: pageState.bodyKind === "quickReviewLoading"
                message: "正在加载刷题模式，请稍候..."
            }

            LoadingAnimation {
                objectName: "firstPageLoading"
                anchors.centerIn: parent
                visible: pageState.bodyKind === "loading"
                size: 2
                message: "正在加载..."
            }

            ColumnLayout {
                objectName: "wordListContent"
                anchors.fill: parent
                anchors.leftMargin: root.edge
                anchors.rightMargin: root.edge
                anchors.topMargin: Tokens.spacingSmall
                visible: pageState.bodyKind === "content"
                // Out of use behind the quick review's loading page: the search field would keep
                // the keys, and what is typed would start a search unseen. (A search's own reload
                // leaves it the keys: the learner is typing into it.)
                enabled: pageState.bodyKind !== "quickReviewLoading"
                spacing: 0

                WordbookInfoHeader {
                    objectName: "wordbookInfoHeader"
                    Layout.fillWidth: true
                    visible: root.controller.hasWordbookInfo
                    title: root.controller.wordbookTitle
                    wordCount: root.controller.wordbookWordCount
                    difficulty: root.controller.wordbookDifficulty
                }

                UnifiedSearchBar {
                    objectName: "wordSearchBar"
                    Layout.fillWidth: true
                    Layout.leftMargin: -Tokens.spacingXLarge
                    Layout.rightMargin: -Tokens.spacingXLarge
                    initialText: root.controller.searchKeyword
                    hintText: "搜索单词..."
                    showSearchButton: false
                    showRefreshButton: false
                    onChanged: text => root.controller.searchWords(text)
                    onClear: root.controller.clearSearch()
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ListView {
                        id: list
                        objectName: "wordList"
                        anchors.fill: parent
                        visible: pageState.showList
                        clip: true
                        spacing: Tokens.spacingMedium
                        // Room under the last card for the next page's indicator.
                        bottomMargin: root.controller.isLoadingMore ? loadingMore.height + 2 * list.spacing : Tokens.spacingLarge
                        boundsBehavior: Flickable.DragAndOvershootBounds
                        // Further pages come as inserted rows, so the list keeps its place.
                        model: root.controller.words
                        onMovementStarted: root.movedByLearner = true
                        delegate: WordItemCard {
                            id: card
                            required property var wordData
                            required property string wordId
                            objectName: "wordCard_" + card.wordId
                            width: list.width
                            word: card.wordData
                            isPlaying: pageState.playingWordId === card.wordId
                            hasExampleAction: (card.wordData.examples ?? "").length > 0
                            tappable: true
                            onPlay: root.controller.play(card.wordId, card.wordData.word ?? "")
                            onWordTapped: root.controller.lookUp(card.wordData.word ?? "")
                            onPlayExample: root.controller.playExample(card.wordData.examples ?? "")
                            onTapped: root.startQuickReview(card.wordId)
                        }
                        onContentYChanged: {
                            if (list.visible)
                                root.controller.onScrolled(Math.max(0, list.contentHeight + list.topMargin
                                                                        + list.bottomMargin - list.height),
                                                           list.contentY - list.originY + list.topMargin)
                        }
                    }

                    // The next page's indicator follows the last card, in the room the bottom
                    // margin keeps, and scrolls with the cards (a list in this file makes no
                    // footer: bound components, Qt 6.4).
                    LoadingAnimation {
                        id: loadingMore
                        objectName: "loadingMore"
                        parent: list.contentItem
                        x: (list.width - width) / 2
                        y: list.originY + list.contentHeight + list.spacing
                        visible: list.visible && root.controller.isLoadingMore
                        size: 0
                        message: "正在加载更多..."
                    }

                    UnifiedSliverRefreshControl {
                        visible: list.visible
                        flickable: list
                        refreshAction: () => new Promise(resolve => root.controller.refresh(resolve))
                    }

                    Column {
                        objectName: "emptyState"
                        anchors.centerIn: parent
                        visible: !pageState.showList
                        spacing: Tokens.spacingMedium
                        KitIcon {
                            objectName: "emptyStateIcon"
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "libraryBooksOutline"
                            size: 64
                            color: Tokens.alpha(Tokens.secondaryText, 0.6)
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "暂无单词"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeTitle
                            font.weight: Font.DemiBold
                            color: Tokens.text
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "该词书暂时没有单词"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                            color: Tokens.secondaryText
                        }
                    }
                }
            }
        }
    }

    // The export's loading card: modal, not closed by a tap outside. While it shows it holds the
    // keyboard, so no key reaches the page under it (Escape and Back not the page's back, Tab not
    // the search field), and it gives the focus back to where it was when it goes.
    Rectangle {
        id: exportLoading
        objectName: "exportLoading"
        // Over the app bar too.
        parent: root
        anchors.fill: parent
        z: 100
        readonly property bool showing: pageState.exportLoadingText.length > 0
        property Item returnFocus: null
        visible: exportLoading.showing
        Keys.onPressed: event => event.accepted = true
        onShowingChanged: {
            if (exportLoading.showing) {
                const focused = exportLoading.Window.activeFocusItem
                if (focused !== exportLoading)
                    exportLoading.returnFocus = focused
                exportLoading.forceActiveFocus()
            } else if (exportLoading.activeFocus) {
                if (exportLoading.returnFocus)
                    exportLoading.returnFocus.forceActiveFocus()
                exportLoading.returnFocus = null
            }
        }
        color: Tokens.alpha("black", 0.4)
        // Taps, hovers and wheels stop here: the list under the veil stays still.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onWheel: wheel => { wheel.accepted = true }
        }
        PageLoading {
            message: pageState.exportLoadingText
        }
    }
}
