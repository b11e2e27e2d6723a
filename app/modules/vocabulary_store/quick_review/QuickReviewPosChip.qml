import QtQuick
import Zorkamo.Widgets

// The part of speech as a small filled chip.
Rectangle {
    id: root

    required property string text

    implicitWidth: label.implicitWidth + 2 * Tokens.spacingSmall
    implicitHeight: label.implicitHeight + Tokens.spacingTiny * 2
    radius: Tokens.radiusSmall
    color: Tokens.primary

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: Tokens.fontSizeCaption
        font.bold: true
        font.family: Tokens.fontFamily
        color: "white"
    }
}
