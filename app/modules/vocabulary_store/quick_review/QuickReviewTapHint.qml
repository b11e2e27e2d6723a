import QtQuick
import Zorkamo.Widgets

// The face of a hidden part: a tap icon and what a tap shows.
Column {
    id: root

    required property string text

    spacing: Tokens.spacingSmall

    AppIcon {
        objectName: "tapHintIcon"
        anchors.horizontalCenter: parent.horizontalCenter
        name: "touch_app"
        size: Tokens.glyphSizeLarge
        color: Tokens.primary
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.text
        font.pixelSize: Tokens.fontSizeBody
        font.family: Tokens.fontFamily
        color: Tokens.secondaryText
    }
}
