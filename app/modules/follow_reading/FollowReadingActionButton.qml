import QtQuick
import Zorkamo.Widgets
import Zorkamo.FollowReading

// One button of the follow-reading dialog's action area: its colour at 15 % with a border at
// 30 %, a centred icon and label in that colour; an ink ripple spreads from where it is pressed.
// A disabled button is faded, as the kit's buttons are, and takes no tap.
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
    opacity: root.enabled ? 1 : 0.45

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

    InkRipple {
        id: ink
        anchors.fill: parent
        radius: root.radius
        color: Tokens.alpha(root.tint, 0.2)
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
        id: area
        objectName: "followReadingAction_" + root.label
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => {
            fadeInk.stop()
            ink.center = Qt.point(mouse.x, mouse.y)
            spreadInk.restart()
        }
        onReleased: fadeInk.restart()
        onCanceled: fadeInk.restart()
        onClicked: root.clicked()
    }
}
