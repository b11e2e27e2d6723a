import QtQuick
import Zorkamo.Widgets
import QtQuick.Layouts

// One square action button of the search bar; a primary one is filled.
Rectangle {
    id: root

    required property color tint
    // The icon font's ligature name of the action ("close", "search", "refresh").
    required property string iconName
    property bool isPrimary: false

    signal pressed()

    implicitWidth: 38
    implicitHeight: 38
    Layout.leftMargin: Tokens.spacingTiny
    radius: Tokens.radiusMedium
    color: root.isPrimary ? root.tint : Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.1)
    border.width: root.isPrimary ? 0 : 1
    border.color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.3)
    Behavior on color { ColorAnimation { duration: Tokens.durationShort } }

    // The touch ink, cut to the button's corners.
    InkRipple {
        id: ink
        objectName: "searchActionInk"
        anchors.fill: parent
        radius: root.radius
        color: root.isPrimary ? Tokens.alpha("white", 0.24) : Tokens.alpha(root.tint, 0.16)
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
    AppIcon {
        anchors.centerIn: parent
        name: root.iconName
        // 10 inside on every side of the 38 box.
        size: 18
        color: root.isPrimary ? "white" : root.tint
    }
    MouseArea {
        anchors.fill: parent
        onPressed: mouse => {
            fadeInk.stop()
            ink.center = Qt.point(mouse.x, mouse.y)
            spreadInk.restart()
        }
        onReleased: fadeInk.restart()
        onCanceled: fadeInk.restart()
        onClicked: root.pressed()
    }
}
