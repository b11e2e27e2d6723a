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

    AppIcon {
        anchors.centerIn: parent
        name: root.iconName
        // 10 inside on every side of the 38 box.
        size: 18
        color: root.isPrimary ? "white" : root.tint
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.pressed()
    }
}
