import QtQuick
import Zorkamo.Widgets

// The small label heading a stage's card: the text in the primary colour on a faint pill.
Rectangle {
    id: root

    required property string text

    implicitWidth: label.implicitWidth + 2 * Tokens.spacingMedium
    implicitHeight: label.implicitHeight + Tokens.spacingTiny * 2
    radius: Tokens.radiusSmall
    color: Tokens.alpha(Tokens.primary, 0.12)

    Text {
        id: label
        objectName: "stageLabel"
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: Tokens.primary
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeTiny
        font.weight: Font.ExtraBold
        font.letterSpacing: 0.5
    }
}
