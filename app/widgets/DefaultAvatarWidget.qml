pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets

// A placeholder avatar: a circle in the user's palette colour with the name's initial. Without a
// name and a user id it follows the signed-in user.
Item {
    id: root

    required property real size
    // Undefined: not given (an empty text is given).
    property var name
    property var userId
    property bool showBorder: false
    property int style: DefaultAvatarState.Gradient

    implicitWidth: root.size
    implicitHeight: root.size

    DefaultAvatarState {
        id: avatarState
        name: root.name
        userId: root.userId
        style: root.style
    }

    readonly property string circlePath: KitStyle.roundedRectPath(root.size, root.size, root.size / 2)

    // Gradient look: its soft shadow 2 below (blur 8), then the diagonal gradient.
    Item {
        id: disc
        anchors.fill: parent
    }
    ShadowOf {
        objectName: "avatarShadow"
        visible: avatarState.style === DefaultAvatarState.Gradient
        target: disc
        shadow: ({color: avatarState.shadowColor, x: 0, y: 2, blur: 8, spread: 0})
        cornerRadius: root.size / 2
    }
    // Made anew each time this item enters a window: see KitIcon.qml.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            objectName: "avatarGradient"
            visible: avatarState.style === DefaultAvatarState.Gradient
            width: root.size
            height: root.size
            ShapeClipping {}
            ShapePath {
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: 0; y1: 0
                    x2: root.size; y2: root.size
                    GradientStop { position: 0; color: avatarState.gradientFrom }
                    GradientStop { position: 1; color: avatarState.gradientTo }
                }
                PathSvg { path: root.circlePath }
            }
        }
    }
    // Single colour and icon looks.
    Rectangle {
        objectName: "avatarFill"
        visible: avatarState.style === DefaultAvatarState.DefaultColor || avatarState.style === DefaultAvatarState.Icon
        width: root.size
        height: root.size
        radius: root.size / 2
        color: avatarState.singleColor
    }
    // Pattern look: a radial gradient lit from the upper left and two translucent dots.
    // Made anew each time this item enters a window: see KitIcon.qml.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            visible: avatarState.style === DefaultAvatarState.Pattern
            width: root.size
            height: root.size
            ShapeClipping {}
            ShapePath {
                strokeWidth: -1
                fillGradient: RadialGradient {
                    centerX: root.size * 0.35; centerY: root.size * 0.35
                    centerRadius: root.size / 2
                    focalX: root.size * 0.35; focalY: root.size * 0.35
                    GradientStop { position: 0; color: avatarState.singleColor }
                    GradientStop { position: 0.5; color: Tokens.alpha(avatarState.singleColor, 0.7) }
                    GradientStop { position: 1; color: Tokens.alpha(avatarState.singleColor, 0.4) }
                }
                PathSvg { path: root.circlePath }
            }
        }
    }
    // The dots reach past the circle's edge at the upper right; they are cut to it. Made for the
    // pattern look only.
    Repeater {
        model: avatarState.style === DefaultAvatarState.Pattern ? 1 : 0
        RoundedClip {
            objectName: "avatarPatternDots"
            width: root.size
            height: root.size
            radius: root.size / 2
            Rectangle {
                width: root.size * 0.3
                height: width
                radius: width / 2
                x: root.size - root.size * 0.1 - width
                y: root.size * 0.1
                color: KitStyle.patternDotLarge()
            }
            Rectangle {
                width: root.size * 0.2
                height: width
                radius: width / 2
                x: root.size * 0.15
                y: root.size - root.size * 0.15 - height
                color: KitStyle.patternDotSmall()
            }
        }
    }
    KitIcon {
        objectName: "avatarPersonIcon"
        visible: avatarState.style === DefaultAvatarState.Icon
        anchors.centerIn: parent
        name: "person"
        size: root.size / 2
        color: "white"
    }
    Text {
        objectName: "avatarInitial"
        visible: avatarState.style !== DefaultAvatarState.Icon
        anchors.centerIn: parent
        text: avatarState.initial
        color: "white"
        font.bold: true
        font.pixelSize: Math.max(1, root.size * KitStyle.initialScale())
        font.letterSpacing: 0.5
        font.family: Tokens.fontFamily
    }
    Rectangle {
        objectName: "avatarBorder"
        visible: root.showBorder
        anchors.fill: parent
        radius: root.size / 2
        color: "transparent"
        border.width: KitStyle.avatarBorderWidth()
        border.color: KitStyle.avatarBorder()
    }
}
