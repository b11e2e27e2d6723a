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
            // Three tiers, the widest at the bottom.
            Repeater {
                model: [{size: 50, top: 10, opacity: 1}, {size: 40, top: 0, opacity: 0.9}, {size: 30, top: -8, opacity: 0.8}]
                delegate: Text {
                    required property var modelData
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    y: modelData.top
                    text: "▲"
                    opacity: modelData.opacity
                    font.pixelSize: modelData.size
                    color: UserProfileCardStyle.treeGreen
                }
            }
            Repeater {
                model: [{x: 10, y: 25}, {x: 50 - 12 - 6, y: 35}, {x: 50 - 18 - 6, y: 15}]
                delegate: Rectangle {
                    id: ornament
                    required property var modelData
                    required property int index
                    x: ornament.modelData.x
                    y: ornament.modelData.y
                    width: 6
                    height: 6
                    radius: width / 2
                    color: UserProfileCardStyle.ornaments[ornament.index]
                }
            }
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                y: -5
                name: "star"
                size: Tokens.fontSizeBody
                color: UserProfileCardStyle.gold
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
