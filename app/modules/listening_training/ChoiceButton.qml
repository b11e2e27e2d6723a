import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// One of two equal choices of a selector: filled with the theme's gradient when selected, a plain
// card otherwise; the look changes over 200 ms.
Item {
    id: root

    required property string icon
    required property string label
    required property bool selected

    signal tapped()

    implicitHeight: 72

    Rectangle {
        anchors.fill: parent
        radius: Tokens.radiusLarge
        color: Tokens.card
        border.width: 1
        border.color: Tokens.border
    }
    Rectangle {
        anchors.fill: parent
        radius: Tokens.radiusLarge
        opacity: root.selected ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Tokens.primary }
            GradientStop { position: 1; color: Tokens.secondary }
        }
    }
    Column {
        anchors.centerIn: parent
        spacing: 4
        ListeningIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.icon
            size: 24
            color: root.selected ? "white" : Tokens.primary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            font.bold: root.selected
            color: root.selected ? "white" : Tokens.text
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
