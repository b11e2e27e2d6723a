import QtQuick
import Zorkamo.Quest

// A Material Icons glyph by its name, or its stand-in symbol where the font is missing.
Text {
    id: root

    required property string name
    property real size: 24

    // A stand-in of several letters ("abc") is set smaller to stay inside the icon's square.
    readonly property int letters: QuestIcons.hasMaterialFont ? 1 : root.text.length

    text: QuestIcons.text(root.name)
    font.family: QuestIcons.family()
    font.pixelSize: root.letters > 1 ? root.size / (0.6 * root.letters) : root.size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: "white"
}
