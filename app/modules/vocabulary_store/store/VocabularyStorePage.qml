pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.VocabularyStore

// The word-book store: one scrolling column on phones (search, category chips, books); on large
// screens the category sidebar beside the book list with its header. The list asks for the next
// page near its end.
AppPage {
    id: root
    objectName: "vocabularyStorePage"
    title: "词书商店"
    actions: [
        UnifiedAppBarButton {
            objectName: "feedbackButton"
            icon: "lightbulb"
            iconFamily: "Material Icons"
            tooltip: "建议反馈"
            onPressed: root.controller.showWordbookFeedback()
        },
        UnifiedAppBarButton {
            objectName: "myBooksButton"
            icon: "bookmark"
            iconFamily: "Material Icons"
            tooltip: "我的词书"
            onPressed: root.controller.openMyVocabulary()
        }
    ]

    required property VocabularyStoreController controller
    required property RouteContext route

    readonly property bool large: Screens.isLargeScreen

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            VocabularyStoreSidebar {
                objectName: "storeSidebar"
                // Out of use while hidden, as the page's own search bar on large screens: a
                // field that kept the keys after a resize would change the search unseen.
                visible: root.large
                enabled: root.large
                Layout.fillHeight: true
                Layout.preferredWidth: 220
                controller: root.controller
            }

            Flickable {
                id: scroller
                objectName: "storeScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: width
                contentHeight: content.implicitHeight + 2 * Tokens.spacingLarge
                onContentYChanged: root.controller.onScrolled(scroller.contentY,
                                                              Math.max(0, scroller.contentHeight - scroller.height))
                // Another category or search starts at its first book, not where the last list
                // was scrolled to.
                function showFirstBook() {
                    scroller.cancelFlick()
                    scroller.contentY = 0
                }
                Connections {
                    target: root.controller
                    function onSelectedCategoryChanged() { scroller.showFirstBook() }
                    function onSearchQueryChanged() { scroller.showFirstBook() }
                }

                ColumnLayout {
                    id: content
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge
                    width: scroller.width - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingMedium

                    VocabularySearchBarWidget {
                        visible: !root.large
                        enabled: !root.large
                        Layout.fillWidth: true
                        searchQuery: root.controller.searchQuery
                        onQueryChanged: text => root.controller.updateSearchQuery(text)
                        onRefresh: root.controller.refresh()
                    }
                    // Signed out the categories never load: no filter whose placeholders would
                    // shimmer for ever above the login view.
                    DynamicFilterChipsWidget {
                        visible: !root.large && root.controller.isLoggedIn
                        Layout.fillWidth: true
                        controller: root.controller
                    }
                    ColumnLayout {
                        visible: root.large
                        spacing: Tokens.spacingTiny
                        Text {
                            objectName: "contentTitle"
                            text: root.controller.selectedCategoryTitle
                            textFormat: Text.PlainText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeHeadline
                            font.bold: true
                            color: Tokens.text
                        }
                        Text {
                            objectName: "contentCount"
                            visible: !root.controller.isLoading && root.controller.bookCount > 0
                            text: "共 " + root.controller.bookCount + " 本词书"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            color: Tokens.secondaryText
                        }
                    }
                    Item {
                        id: area
                        Layout.fillWidth: true
                        implicitHeight: root.controller.isLoading ? skeleton.implicitHeight
                                        : (root.controller.bookCount > 0 ? books.implicitHeight : empty.implicitHeight)

                        VocabularyStoreSkeleton {
                            id: skeleton
                            objectName: "storeSkeleton"
                            width: area.width
                            visible: root.controller.isLoading
                        }
                        Column {
                            id: books
                            objectName: "storeBooks"
                            width: area.width
                            spacing: 12
                            visible: !root.controller.isLoading && root.controller.bookCount > 0
                            Repeater {
                                model: root.controller.vocabularyBooks
                                delegate: VocabularyStoreCard {
                                    id: card
                                    required property var book
                                    required property string bookId
                                    readonly property var addingIds: root.controller.addingBookIds
                                    width: books.width
                                    wordbook: card.book
                                    isAdded: card.book.isAdded === true
                                    isAdding: card.addingIds.indexOf(card.bookId) >= 0
                                    onAdd: root.controller.handleBookAction(card.bookId, card.isAdded)
                                    onTapped: root.controller.openBook(card.bookId)
                                }
                            }
                            Item {
                                objectName: "loadingMore"
                                visible: root.controller.hasMoreData
                                width: books.width
                                height: 48
                                LoadingAnimation {
                                    anchors.centerIn: parent
                                    size: 0
                                    visible: root.controller.isLoadingMore
                                }
                            }
                        }
                        VocabularyStoreEmptyState {
                            id: empty
                            width: area.width
                            visible: !root.controller.isLoading && root.controller.bookCount === 0
                            controller: root.controller
                        }
                    }
                }
            }
        }
    }
}
