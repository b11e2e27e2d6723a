import QtQuick
import Zorkamo.Widgets

// A symbol of the icon font by its ligature name ("favorite", "arrow_back", "headphones"), in a
// square of its size. Icons are drawn from this font, not from emoji or symbol characters of the
// text faces: those draw in colour or not at all depending on the machine's fonts, and colour emoji
// are decoded again at every layout.
Item {
    id: root

    required property string name
    property real size: 24
    property color color: Tokens.text

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        text: root.name
        textFormat: Text.PlainText
        font.family: "Material Icons"
        font.pixelSize: root.size
        color: root.color
        renderType: Text.QtRendering
    }
}
