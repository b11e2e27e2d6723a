import QtQuick
import Zorkamo.Widgets
import QtQuick.Layouts

// One square action button of the search bar; a primary one is filled.
Rectangle {
    id: root

    required property color tint
    required property string symbol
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

    Text {
        anchors.centerIn: parent
        text: root.symbol
        font.pixelSize: Tokens.fontSizeTitle
        color: root.isPrimary ? "white" : root.tint
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.pressed()
    }
}
