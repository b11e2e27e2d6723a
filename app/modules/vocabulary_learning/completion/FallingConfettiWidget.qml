import QtQuick
import Zorkamo.VocabularyLearning

// The full-screen confetti that falls by itself: every displayed frame steps its pieces while it
// is shown and still running.
FullScreenConfettiWidget {
    id: confetti

    // Whether displayed frames move the pieces; a test that steps them by hand turns this off.
    property bool animate: true

    FrameAnimation {
        running: confetti.running && confetti.visible && confetti.animate
        onTriggered: confetti.advanceFrame()
    }
}
