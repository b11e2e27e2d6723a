import QtQuick
import Zorkamo.Widgets
import Zorkamo.Mine

// A red lantern on a gold cord that swings from its top corner of the me tab.
Item {
    id: root
    objectName: root.isLeft ? "lanternLeft" : "lanternRight"

    required property bool isLeft

    implicitWidth: 50
    implicitHeight: picture.implicitHeight

    DecorationSwing {
        id: swing
        objectName: "lanternSwing"
        isLeft: root.isLeft
        running: root.visible && Motion.allowed
    }

    Column {
        id: picture
        transform: Rotation {
            origin.x: picture.width / 2 + 20
            origin.y: picture.height / 2
            angle: swing.angleDegrees
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 2
            height: 30
            color: UserProfileCardStyle.gold
        }
        // The glow and the body.
        Item {
            width: 50
            height: 40
            ShadowOf {
                target: body
                shadow: ({color: Tokens.alpha(UserProfileCardStyle.lanternRed, 0.6), x: 0, y: 0, blur: 15, spread: 2})
                cornerRadius: body.radius
            }
            // Red from the top left corner to the bottom right, under the gold border.
            RoundedClip {
                anchors.fill: body
                radius: body.radius
                DiagonalGradient {
                    anchors.fill: parent
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: UserProfileCardStyle.lanternBody[0] }
                        GradientStop { position: 0.5; color: UserProfileCardStyle.lanternBody[1] }
                        GradientStop { position: 1; color: UserProfileCardStyle.lanternBody[2] }
                    }
                }
            }
            Rectangle {
                id: body
                anchors.fill: parent
                radius: UserProfileCardStyle.lanternRadius
                border.width: 1.5
                border.color: UserProfileCardStyle.gold
                color: "transparent"
                Text {
                    anchors.centerIn: parent
                    text: "春"
                    font.family: "Serif"
                    font.pixelSize: UserProfileCardStyle.lanternTextSize
                    font.bold: true
                    color: UserProfileCardStyle.gold
                }
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 20
            height: 4
            color: UserProfileCardStyle.gold
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Repeater {
                model: 3
                delegate: Rectangle {
                    width: 2
                    height: 25
                    color: UserProfileCardStyle.gold
                }
            }
        }
    }
}
