pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets

// The circular speaker button. A tap gives a light haptic tick and a short press animation; the
// page's action (`pressed`) runs once the button is back at rest. With a label, the label sits
// under the circle and takes the tap too.
Item {
    id: root

    required property real size
    property list<color> gradientColors: [Tokens.primary, Tokens.primary]
    // The glow's colour, drawn at 35 %.
    property color color: Tokens.primary
    property string icon: "volumeUp"
    property color iconColor: "white"
    property string label: ""
    property font labelStyle: Qt.font({ pixelSize: 12, weight: Font.Medium, family: Tokens.fontFamily })
    property color labelColor: Tokens.secondaryText
    // What the button speaks for, on a view that keeps the button while that changes (the next
    // question on the same card). A tap is for what the button stood for then: changed before the
    // press animation is over, the tap does nothing.
    property var speaksFor: undefined

    signal pressed()

    // The press animation's value: 0 at rest, 1 pressed.
    property real progress: 0

    implicitWidth: root.label.length > 0 ? Math.max(root.size, labelText.implicitWidth) : root.size
    implicitHeight: root.label.length > 0 ? root.size + buttonState.labelGap + labelText.implicitHeight : root.size

    AudioPlayButtonState {
        id: buttonState
        subject: root.speaksFor
        onActionDue: root.pressed()
        onPhaseChanged: {
            if (buttonState.phase === AudioPlayButtonState.Forward) {
                backward.stop()
                forward.duration = buttonState.forwardDuration(root.progress)
                forward.restart()
            } else if (buttonState.phase === AudioPlayButtonState.Reverse) {
                backward.duration = buttonState.reverseDuration(root.progress)
                backward.restart()
            }
        }
    }
    NumberAnimation {
        id: forward
        target: root
        property: "progress"
        to: 1
        onFinished: buttonState.forwardFinished()
    }
    NumberAnimation {
        id: backward
        target: root
        property: "progress"
        to: 0
        onFinished: buttonState.reverseFinished()
    }

    Item {
        id: circle
        objectName: "audioButtonCircle"
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.size
        height: root.size
        scale: buttonState.scaleAt(root.progress)
        opacity: buttonState.opacityAt(root.progress)

        readonly property string path: KitStyle.roundedRectPath(root.size, root.size, root.size / 2)
        readonly property var stops: root.gradientColors.length > 0 ? root.gradientColors : [Tokens.primary]
        function stopColor(k: int): color { return circle.stops[Math.min(k, circle.stops.length - 1)] }
        function stopAt(k: int): real { return k < circle.stops.length ? k / Math.max(1, circle.stops.length - 1) : 1 }

        // The soft shadow below the circle: offset 4 down, blur 12.
        ShadowOf {
            target: disc
            shadow: ({color: Tokens.alpha(root.color, buttonState.shadowOpacity), x: 0, y: 4, blur: 12, spread: 0})
            cornerRadius: root.size / 2
        }
        Item {
            id: disc
            anchors.fill: parent
        }
        // Made anew each time this item enters a window: see KitIcon.qml.
        Repeater {
            model: root.Window.window ? 1 : 0
            Shape {
                width: root.size
                height: root.size
                ShapeClipping {}
                ShapePath {
                    strokeWidth: -1
                    // Every colour of `gradientColors` evenly apart from the top left to the
                    // bottom right (up to four); unused stops repeat the last colour.
                    fillGradient: LinearGradient {
                        x1: 0; y1: 0
                        x2: root.size; y2: root.size
                        GradientStop { position: circle.stopAt(0); color: circle.stopColor(0) }
                        GradientStop { position: circle.stopAt(1); color: circle.stopColor(1) }
                        GradientStop { position: circle.stopAt(2); color: circle.stopColor(2) }
                        GradientStop { position: circle.stopAt(3); color: circle.stopColor(3) }
                    }
                    PathSvg { path: circle.path }
                }
            }
        }
        KitIcon {
            anchors.centerIn: parent
            name: root.icon
            size: root.size / 2
            color: root.iconColor
        }
    }

    Text {
        id: labelText
        objectName: "audioButtonLabel"
        visible: root.label.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.size + buttonState.labelGap
        text: root.label
        font: root.labelStyle
        color: root.labelColor
    }

    MouseArea {
        objectName: "audioButtonArea"
        anchors.fill: parent
        onClicked: buttonState.tap()
    }
}
