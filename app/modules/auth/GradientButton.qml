import QtQuick
import Zorkamo.Widgets

// The full-width primary-to-secondary button of the account forms; a spinner replaces the label
// while busy. It stays tappable while busy, and a press spreads an ink from the finger. `diagonal` lays the gradient from the top left corner
// to the bottom right one, with a soft primary shadow under the button.
Item {
    id: root

    required property string label
    property bool busy: false
    property bool diagonal: false
    signal tapped()

    implicitHeight: Screens.isLargeScreen ? 56 : 50

    ShadowOf {
        visible: root.diagonal
        target: fill
        cornerRadius: fill.radius
        shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 4, blur: 12, spread: 0})
    }
    Rectangle {
        id: fill
        objectName: "gradientButtonFill"
        anchors.fill: parent
        radius: Tokens.radiusLarge
        // A rectangle whose colour is transparent is left unpainted by the software renderer, its
        // gradient included (the sign-in button showed nothing but the card): the colour under
        // the gradient stays opaque.
        color: root.diagonal ? "transparent" : Tokens.primary
        gradient: root.diagonal ? null : across
        Gradient {
            id: across
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Tokens.primary }
            GradientStop { position: 1; color: Tokens.secondary }
        }
        RoundedClip {
            anchors.fill: parent
            radius: parent.radius
            visible: root.diagonal
            DiagonalGradient {
                anchors.fill: parent
                gradient: across
            }
        }
    }
    Text {
        anchors.centerIn: parent
        visible: !root.busy
        text: root.label
        color: "white"
        font.pixelSize: Screens.isLargeScreen ? 18 : 16
        font.bold: true
        font.letterSpacing: 1
        font.family: Tokens.fontFamily
    }
    ButtonLoading {
        anchors.centerIn: parent
        visible: root.busy
    }
    // The touch ripple: a white ink spreading from the finger, cut to the button's corners.
    InkRipple {
        id: ink
        anchors.fill: parent
        radius: fill.radius
        color: Tokens.alpha("white", 0.25)
        opacity: 0
    }
    ParallelAnimation {
        id: spreadInk
        NumberAnimation { target: ink; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
        NumberAnimation { target: ink; property: "opacity"; to: 1; duration: Tokens.durationFast }
    }
    NumberAnimation { id: fadeInk; target: ink; property: "opacity"; to: 0; duration: Tokens.durationMedium }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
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
