import QtQuick
import Zorkamo.Widgets

// A tappable word of the morphology view: underlined, in the primary colour, on a light tint.
Rectangle {
    id: root

    required property string text
    property bool selectable: false

    signal tapped(string text)

    implicitWidth: label.implicitWidth + 2 * Tokens.spacingMedium
    implicitHeight: label.implicitHeight + Tokens.spacingSmall * 2
    radius: Tokens.radiusSmall
    color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.08)

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        color: Tokens.primary
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeSmall
        font.underline: true
    }
    TapHandler {
        onTapped: root.tapped(root.text)
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
