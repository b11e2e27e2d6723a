pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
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

    BusyIndicator {
        objectName: "sentencePreparing"
        anchors.centerIn: parent
        visible: !exercise.hasQuestion
        running: visible
    }

    SentenceExerciseView {
        anchors.fill: parent
        visible: exercise.hasQuestion
        exercise: exercise
    }
}
