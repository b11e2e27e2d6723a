import QtQuick
import Zorkamo.VocabularyLearning

// The check-in confetti over the whole window, for the developer page's trigger; the controller
// takes the layer away again.
Item {
    FallingConfettiWidget {
        objectName: "devConfetti"
        anchors.fill: parent
    }
}
