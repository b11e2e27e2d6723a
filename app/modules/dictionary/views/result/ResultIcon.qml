import QtQuick
import Zorkamo.Widgets
import Zorkamo.Dictionary

// One symbol of the entry views, drawn from the Material Icons font by its name, in a square of
// its size.
Item {
    id: root

    required property string name
    property real size: 20
    property color color: Tokens.primary

    implicitWidth: root.size
    implicitHeight: root.size

    Text {
        anchors.centerIn: parent
        text: DictionaryResultRules.iconGlyph(root.name)
        font.family: DictionaryResultRules.iconFamily
        font.pixelSize: root.size
        color: root.color
    }
}
