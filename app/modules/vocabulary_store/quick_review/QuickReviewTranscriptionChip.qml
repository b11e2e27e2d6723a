import QtQuick
import Zorkamo.Widgets

// The word's transcription in a small chip, in the monospace face that has the IPA letters.
Rectangle {
    id: root

    required property string pronunciation

    implicitWidth: label.implicitWidth + 2 * Tokens.spacingMedium
    implicitHeight: label.implicitHeight + Tokens.spacingSmall
    radius: Tokens.radiusSmall
    color: Tokens.alpha(Tokens.primary, 0.08)

    Text {
        id: label
        anchors.centerIn: parent
        text: root.pronunciation
        textFormat: Text.PlainText
        font.family: Tokens.transcriptionFontFamily
        font.pixelSize: Tokens.fontSizeSmall
        color: Tokens.secondaryText
    }
}
