import QtQuick
import Zorkamo.Widgets

// An icon of the icon font before a one-line text, both in one colour; the icon as large as the
// text unless told otherwise.
Row {
    id: root

    required property string icon
    property alias text: label.text
    property alias font: label.font
    property color color: Tokens.text
    property real iconSize: label.font.pixelSize

    spacing: Tokens.spacingSmall

    AppIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: root.icon
        size: root.iconSize
        color: root.color
    }
    Text {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeBody
        color: root.color
    }
}
