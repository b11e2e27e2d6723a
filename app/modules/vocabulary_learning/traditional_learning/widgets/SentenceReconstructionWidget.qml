pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.VocabularyLearning

// The sentence exercise of a traditional session over its words and translation; "继续" reports
// the verdict and the seconds spent.
Item {
    id: root
    objectName: "sentenceReconstructionWidget"

    // The sentence's words in the right order and its translation.
    required property var words
    property string translation: ""
    property real bottomInset: 0

    signal completed(bool isCorrect, int timeSpentSeconds)

    SentenceReconstructionWidgetState {
        id: exercise
        words: root.words
        translation: root.translation
        onCompleted: (isCorrect, seconds) => root.completed(isCorrect, seconds)
    }

    SentenceExerciseView {
        anchors.fill: parent
        exercise: exercise
        bottomInset: root.bottomInset
    }
}
