import QtQuick
import Zorkamo.Widgets

// One tag of the article head: the label in its colour on a tint of it.
Rectangle {
    id: root

    required property string label
    required property color tint
    required property bool dark

    implicitWidth: text.implicitWidth + 2 * Tokens.spacingMedium
    implicitHeight: text.implicitHeight + Tokens.spacingSmall
    radius: Tokens.radiusSmall
    color: Tokens.alpha(root.tint, root.dark ? 0.15 : 0.1)

    Text {
        id: text
        anchors.centerIn: parent
        text: root.label
        color: root.tint
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeSmall
    }
}
