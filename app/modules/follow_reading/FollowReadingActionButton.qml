import QtQuick
import Zorkamo.Widgets
import Zorkamo.FollowReading

// One button of the follow-reading dialog's action area: its colour at 15 % with a border at
// 30 %, a centred icon and label in that colour.
Rectangle {
    id: root

    required property string icon
    required property string label
    required property color tint
    signal clicked()

    implicitHeight: Tokens.buttonHeight
    radius: FollowReadingDialogStyle.buttonRadius()
    color: area.pressed ? Tokens.alpha(root.tint, 0.25) : Tokens.alpha(root.tint, 0.15)
    border.width: 1.5
    border.color: Tokens.alpha(root.tint, 0.3)

    Row {
        anchors.centerIn: parent
        spacing: FollowReadingDialogStyle.gap()

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.icon
            font.family: FollowReadingDialogStyle.iconFamily()
            font.pixelSize: FollowReadingDialogStyle.iconSize()
            color: root.tint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            font.family: Tokens.fontFamily
            font.pixelSize: FollowReadingDialogStyle.textSize()
            font.weight: Font.DemiBold
            color: root.tint
        }
    }

    MouseArea {
        id: area
        objectName: "followReadingAction_" + root.label
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
