import QtQuick
import Zorkamo.Vocabulary

// A Material icon by its ligature name ("school"), tinted with one colour.
Text {
    id: root

    required property string name
    property real size: 24

    text: root.name
    font.family: VocabularyBookIcons.iconFamily
    font.pixelSize: root.size
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: "white"
}
