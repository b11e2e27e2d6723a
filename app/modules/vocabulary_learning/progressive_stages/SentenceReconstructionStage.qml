pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.VocabularyLearning

// The sentence stage: the current word's example sentence, shuffled, is rebuilt and checked;
// "继续" hands the answer to the session. A progress indicator while no question is published.
Item {
    id: root
    objectName: "sentenceReconstructionStage"

    required property ProgressiveLearningController controller

    SentenceReconstructionStageState {
        id: exercise
        controller: root.controller
    }

    // The kit's ring: the style's busy indicator is a dark speck, lost on the dark page.
    ProgressRing {
        objectName: "sentencePreparing"
        anchors.centerIn: parent
        width: Tokens.controlSize
        height: Tokens.controlSize
        strokeWidth: 3
        visible: !exercise.hasQuestion
    }

    SentenceExerciseView {
        anchors.fill: parent
        visible: exercise.hasQuestion
        exercise: exercise
    }
}
