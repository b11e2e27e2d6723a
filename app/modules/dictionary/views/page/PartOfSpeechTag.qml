import QtQuick
import Zorkamo.Widgets
import Zorkamo.Dictionary

// A hit's part of speech in its colour, on the same colour at 15 % inside a border at 30 %.
Rectangle {
    id: root

    required property string partOfSpeech
    readonly property color tint: DictionaryPageRules.partOfSpeechColor(root.partOfSpeech)

    visible: root.partOfSpeech.length > 0
    implicitWidth: label.implicitWidth + 2 * Tokens.spacingSmall
    implicitHeight: label.implicitHeight + Tokens.spacingTiny
    radius: Tokens.radiusSmall
    color: Tokens.alpha(root.tint, 0.15)
    border.width: Tokens.borderWidth
    border.color: Tokens.alpha(root.tint, 0.3)

    Text {
        id: label
        objectName: "partOfSpeechText"
        anchors.centerIn: parent
        text: root.partOfSpeech
        color: root.tint
        font.pixelSize: Tokens.fontSizeCaption
        font.weight: Font.DemiBold
        font.family: Tokens.fontFamily
    }
}
