pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The list of one learning mode: the learner's book cards (records without a book are left out)
// and the card that leads to more books, centred and width-limited. Start and review open the
// mode's session; remove asks the page to confirm.
Flickable {
    id: root

    required property VocabularyController controller
    // 0 traditional, 1 word flash cards, 2 sentence flash cards, 3 progressive.
    required property int modeIndex
    // Scroll positions by mode key, shared with the page so each mode keeps its own.
    property var scrollPositions: ({})

    signal deleteRequested(string wordbookId, string title)

    readonly property string scrollKey: VocabularyPageRules.scrollKey(root.modeIndex)
    readonly property int maxWidth: VocabularyPageRules.maxContentWidth(Screens.isDesktop, Screens.isLargeScreen)
    readonly property int sidePadding: Screens.isLargeScreen ? 24 : 0
    readonly property int bottomPadding: VocabularyPageRules.bottomPadding(Screens.isPhone, 0)
    // The first card shown, for the guide.
    property Item firstBookCard: null

    function start(wordbookId, review) {
        switch (root.modeIndex) {
        case 1: root.controller.startFlashcard(wordbookId, review, false); break
        case 2: root.controller.startFlashcard(wordbookId, review, true); break
        case 3: root.controller.startProgressive(wordbookId, review); break
        default: root.controller.startTraditional(wordbookId, review)
        }
    }

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + root.bottomPadding
    boundsBehavior: Flickable.StopAtBounds

    // A mode's position is what the learner last scrolled it to. After a switch the view goes
    // back there, again each time the list's height changes (the new mode's books arriving, a
    // clamp on the old or the empty list), until the learner moves it; the clamps of that time
    // are never kept as the mode's position.
    property bool restoring: true
    function restorePosition() {
        const wanted = root.scrollPositions[root.scrollKey] ?? 0
        root.contentY = Math.max(0, Math.min(wanted, root.contentHeight - root.height))
    }
    onScrollKeyChanged: {
        root.restoring = true
        root.restorePosition()
    }
    onContentHeightChanged: if (root.restoring) root.restorePosition()
    onHeightChanged: if (root.restoring) root.restorePosition()
    onMovementStarted: root.restoring = false
    onContentYChanged: if (!root.restoring) root.scrollPositions[root.scrollKey] = root.contentY

    ColumnLayout {
        id: column
        width: root.maxWidth > 0 ? Math.min(root.width - 2 * root.sidePadding, root.maxWidth)
                                 : root.width - 2 * root.sidePadding
        x: (root.width - width) / 2
        spacing: 0

        Item { Layout.preferredHeight: 8 }
        ColumnLayout {
            objectName: "bookList"
            visible: root.controller.shownBookCount > 0
            Layout.fillWidth: true
            Layout.leftMargin: Screens.isLargeScreen ? 0 : Tokens.spacingLarge
            Layout.rightMargin: Layout.leftMargin
            spacing: Tokens.spacingLarge
            LayoutRepeater {
                id: cards
                model: root.controller.books
                onItemAdded: (index, item) => { if (index === 0) root.firstBookCard = item }
                onItemRemoved: (index, item) => { if (root.firstBookCard === item) root.firstBookCard = null }
                delegate: VocabularyBookCard {
                    id: card
                    required property var row
                    // The learning record's book id: the progress, start, review and removal
                    // go by it (empty when the record has none).
                    required property string recordWordbookId
                    required property int index
                    objectName: card.index === 0 ? "firstBookCard" : "bookCard_" + card.index
                    Layout.fillWidth: true
                    wordbook: card.row
                    progress: root.controller.bookProgress[card.recordWordbookId] ?? null
                    onRemove: root.deleteRequested(card.recordWordbookId, card.row.title ?? "")
                    onStartLearning: root.start(card.recordWordbookId, false)
                    onReview: root.start(card.recordWordbookId, true)
                }
            }
        }
        // The way to more books follows the records, also when none of them carries a book.
        Item {
            visible: root.controller.bookCount > 0
            Layout.preferredHeight: 16
        }
        AddMoreBooksCard {
            objectName: "addMoreBooksCard"
            visible: root.controller.bookCount > 0
            Layout.fillWidth: true
            Layout.leftMargin: Tokens.spacingLarge
            Layout.rightMargin: Tokens.spacingLarge
            onGoToStore: Router.to(Routes.vocabularyStore)
            onCustomWordbook: Router.to(Routes.myVocabulary)
        }
        Item { Layout.preferredHeight: 20 }
    }
}
