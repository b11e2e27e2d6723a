pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// A podium user's avatar: a soft glow, a ring in the place colour, the picture (or the
// placeholder) on its disc and the place badge on the bottom edge.
Item {
    id: root
    objectName: "podiumAvatar"

    required property real diameter
    required property int place
    required property color placeColor
    property string source: ""

    implicitWidth: root.diameter + 8
    implicitHeight: root.diameter + 8 + 14

    // The glow: a disc fading from the place colour at its centre to nothing at its edge.
    // Made anew each time this item enters a window: see KitIcon.qml.
    Item {
        id: glow
        width: root.diameter + 8
        height: width
        Repeater {
            model: root.Window.window ? 1 : 0
            Shape {
                anchors.fill: parent
                ShapeClipping {}
                ShapePath {
                    strokeWidth: -1
                    fillGradient: RadialGradient {
                        centerX: glow.width / 2
                        centerY: glow.height / 2
                        focalX: glow.width / 2
                        focalY: glow.height / 2
                        centerRadius: glow.width / 2
                        GradientStop { position: 0; color: Tokens.alpha(root.placeColor, 0.5) }
                        GradientStop { position: 1; color: Tokens.alpha(root.placeColor, 0) }
                    }
                    startX: glow.width
                    startY: glow.height / 2
                    PathAngleArc {
                        centerX: glow.width / 2
                        centerY: glow.height / 2
                        radiusX: glow.width / 2
                        radiusY: glow.height / 2
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
            }
        }
    }
    // The ring: the place colour from the top left to the bottom right, glowing in it.
    ShadowOf {
        target: ring
        shadow: ({color: Tokens.alpha(root.placeColor, 0.45), x: 0, y: 0, blur: 12, spread: 0})
        cornerRadius: ring.radius
    }
    RoundedClip {
        id: ring
        x: 1
        y: 1
        width: root.diameter + 6
        height: width
        radius: width / 2
        DiagonalGradient {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: root.placeColor }
                GradientStop { position: 1; color: Qt.lighter(root.placeColor, 1.3) }
            }
        }
    }
    Rectangle {
        x: 4
        y: 4
        width: root.diameter
        height: width
        radius: width / 2
        color: StatisticsStyle.discFill(Tokens.dark)
        border.width: 2
        border.color: Tokens.alpha("white", 0.3)
        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 4
            height: width
            radius: width / 2
            visible: picture.status !== ShapedImage.Ready
            color: Tokens.alpha(root.placeColor, 0.2)
            AppIcon {
                anchors.centerIn: parent
                name: "person"
                size: root.diameter / 2
                color: root.placeColor
            }
        }
        // The picture cut to a circle, decoded at twice the avatar's diameter.
        ShapedImage {
            id: picture
            objectName: "podiumAvatarImage"
            anchors.fill: parent
            anchors.margins: 2
            decodeSize: Qt.size(2 * root.diameter, 2 * root.diameter)
            source: root.source
            shape: ShapedImage.Ellipse
            fillMode: ShapedImage.Cover
            visible: status === ShapedImage.Ready
        }
    }
    Rectangle {
        objectName: "placeBadge"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.diameter + 8 - 14
        width: 28
        height: 28
        radius: width / 2
        color: root.placeColor
        border.width: 2
        border.color: "white"
        Text {
            anchors.centerIn: parent
            text: String(root.place)
            font.pixelSize: Tokens.fontSizeSmall
            font.weight: Font.Black
            color: "white"
        }
    }
}
