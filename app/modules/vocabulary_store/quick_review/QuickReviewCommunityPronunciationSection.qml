pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.WordPronunciation

// The learners' recordings of the word in a box of fixed height.
Item {
    id: root
    objectName: "quickReviewCommunity"

    required property string wordId
    required property string word
    // The recordings are one shared list: only the page shown builds the tab.
    property bool active: true

    implicitHeight: 280

    Repeater {
        model: root.active ? 1 : 0
        delegate: WordPronunciationTab {
            width: root.width
            height: root.height
            wordId: root.wordId
            word: root.word
            bounded: true
        }
    }
}
