import QtQuick
import Zorkamo.Widgets

// A rounded text button of the quick review's error view.
Rectangle {
    id: root

    required property string text
    property bool filled: true

    signal clicked()

    implicitWidth: label.implicitWidth + 2 * Tokens.spacingXLarge
    implicitHeight: Tokens.buttonHeight
    radius: Tokens.radiusPill
    color: root.filled ? Tokens.primary : "transparent"
    border.width: root.filled ? 0 : Tokens.borderWidth
    border.color: Tokens.primary

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        font.pixelSize: Tokens.fontSizeBody
        font.bold: true
        font.family: Tokens.fontFamily
        color: root.filled ? "white" : Tokens.primary
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
