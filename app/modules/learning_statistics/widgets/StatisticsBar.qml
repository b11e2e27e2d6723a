import QtQuick
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// A horizontal bar 8 high: the track in the accent at 12 % (or `track`) and, from the left, the
// fill of `fraction` (0 to 1, worked out by the cards' figures) in the accent, or in a gradient
// to `fadeTo` when that is set.
Item {
    id: root

    property real fraction: 0
    property color accent: Tokens.primary
    property color track: Tokens.alpha(root.accent, 0.12)
    property color fadeTo: root.accent

    implicitHeight: StatisticsStyle.barHeight()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.track
    }
    Rectangle {
        objectName: "barFill"
        height: parent.height
        width: parent.width * Math.max(0, Math.min(1, root.fraction))
        visible: width > 0
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: root.accent }
            GradientStop { position: 1; color: root.fadeTo }
        }
    }
}
