pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.WordPronunciation

// The pronunciations of the learned word that learners have shared (and the learner's own), in a
// box of its own height. The recordings are one shared list: only the word page on screen builds
// the panel.
Item {
    id: root
    objectName: "communityPronunciationSection"

    required property string wordId
    required property string word
    property bool shown: true

    implicitHeight: 350

    Repeater {
        model: root.shown && root.wordId.length > 0 ? 1 : 0
        delegate: WordPronunciationTab {
            objectName: "communityPronunciationTab"
            width: root.width
            height: root.height
            wordId: root.wordId
            word: root.word
            bounded: true
        }
    }
}
