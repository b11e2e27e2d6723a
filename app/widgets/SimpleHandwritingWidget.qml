import QtQuick
import Zorkamo.Widgets

// A Russian word in the user's handwriting font; nothing at all for a text without a Cyrillic
// letter.
Item {
    id: root

    required property string text
    property real fontSize: 18
    // Undefined or null: white in the dark theme, dark grey in the light.
    property var color
    property int textAlign: Text.AlignLeft

    implicitWidth: handwritingState.drawn ? label.implicitWidth : 0
    implicitHeight: handwritingState.drawn ? label.implicitHeight : 0

    HandwritingState {
        id: handwritingState
        text: root.text
    }

    Text {
        id: label
        objectName: "handwritingText"
        visible: handwritingState.drawn
        width: root.width > 0 ? root.width : implicitWidth
        // A text wider than the room it is given goes on over more lines (a sentence on a
        // flash card), never out of its box.
        wrapMode: Text.Wrap
        text: root.text
        font.family: handwritingState.fontFamily
        font.pixelSize: root.fontSize
        font.letterSpacing: handwritingState.letterSpacing
        lineHeight: handwritingState.lineHeight
        lineHeightMode: Text.ProportionalHeight
        horizontalAlignment: root.textAlign
        color: root.color !== undefined && root.color !== null ? root.color : handwritingState.defaultColor(Tokens.dark)
    }
}
