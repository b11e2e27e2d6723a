import QtQuick
import Zorkamo.Widgets
import Zorkamo.Mine

// A small Christmas tree on a gold cord that swings from its top corner of the me tab.
Item {
    id: root
    objectName: root.isLeft ? "treeLeft" : "treeRight"

    required property bool isLeft

    implicitWidth: 50
    implicitHeight: picture.implicitHeight

    DecorationSwing {
        id: swing
        objectName: "treeSwing"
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
        Item {
            width: 50
            height: 60
            // Three outlined tiers of the icon font, the widest at the bottom.
            Repeater {
                model: [{size: 50, top: 10, opacity: 1}, {size: 40, top: 0, opacity: 0.9}, {size: 30, top: -8, opacity: 0.8}]
                delegate: AppIcon {
                    required property var modelData
                    x: (50 - width) / 2
                    y: modelData.top
                    name: "change_history"
                    opacity: modelData.opacity
                    size: modelData.size
                    color: UserProfileCardStyle.treeGreen
                }
            }
            // The baubles, each glowing in its own colour.
            Repeater {
                model: [{x: 10, y: 25}, {x: 50 - 12 - 6, y: 35}, {x: 50 - 18 - 6, y: 15}]
                delegate: Item {
                    id: ornament
                    required property var modelData
                    required property int index
                    readonly property color tone: UserProfileCardStyle.ornaments[ornament.index]
                    x: ornament.modelData.x
                    y: ornament.modelData.y
                    width: 6
                    height: 6
                    ShadowOf {
                        target: bauble
                        cornerRadius: bauble.radius
                        shadow: ({color: Tokens.alpha(ornament.tone, 0.5), x: 0, y: 0, blur: 2, spread: 0})
                    }
                    Rectangle {
                        id: bauble
                        anchors.fill: parent
                        radius: width / 2
                        color: ornament.tone
                    }
                }
            }
            // The star on top, over its gold glow (half opaque, blurred by 5, with room for the blur).
            Item {
                objectName: "treeStar"
                x: (50 - width) / 2
                y: -5
                width: 16
                height: 16
                BlurredText {
                    id: starGlow
                    objectName: "treeStarGlow"
                    anchors.centerIn: parent
                    width: 16 + 2 * starGlow.margin
                    height: 16 + 2 * starGlow.margin
                    text: "star"
                    font.family: "Material Icons"
                    font.pixelSize: star.size
                    color: Tokens.alpha(UserProfileCardStyle.gold, 0.5)
                    blur: 5
                }
                AppIcon {
                    id: star
                    anchors.fill: parent
                    name: "star"
                    size: 16
                    color: UserProfileCardStyle.gold
                }
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 8
            height: 8
            color: UserProfileCardStyle.trunkBrown
        }
    }
}
