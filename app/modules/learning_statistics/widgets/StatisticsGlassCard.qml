import QtQuick
import Zorkamo.Widgets

// The frosted card the statistics page's tabs draw their cards with: translucent fill, faint
// border and soft shadow, darker in dark mode. With `tappable` a tap runs `tapped`, with an ink
// ripple cut to the card's shape.
OptimizedFrostedGlass {
    id: root

    property bool tappable: false
    signal tapped()

    padding: Tokens.spacingLarge
    borderRadius: Tokens.radiusLarge

    // The content box is inset by the padding: the ink and its taps cover the whole card.
    InkRipple {
        id: ink
        objectName: "glassCardInk"
        x: -root.padding
        y: -root.padding
        width: root.width
        height: root.height
        visible: root.tappable
        radius: root.borderRadius
        color: Tokens.alpha(Tokens.primary, 0.12)
        opacity: 0
    }
    ParallelAnimation {
        id: spreadInk
        NumberAnimation { target: ink; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
        NumberAnimation { target: ink; property: "opacity"; to: 1; duration: Tokens.durationFast }
    }
    NumberAnimation {
        id: fadeInk
        target: ink
        property: "opacity"
        to: 0
        duration: Tokens.durationMedium
    }
    MouseArea {
        x: -root.padding
        y: -root.padding
        width: root.width
        height: root.height
        enabled: root.tappable
        onPressed: mouse => {
            fadeInk.stop()
            ink.center = Qt.point(mouse.x, mouse.y)
            spreadInk.restart()
        }
        onReleased: fadeInk.restart()
        onCanceled: fadeInk.restart()
        onClicked: root.tapped()
    }
}
