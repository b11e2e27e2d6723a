pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets

// The title and the centred lines of a radio state view.
Column {
    id: root

    required property string title
    property var lines: []
    // The widest the texts may be: they wrap beyond it (at a large text size on a phone).
    property real maxWidth: Infinity

    spacing: Tokens.spacingSmall

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, root.maxWidth)
        text: root.title
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeTitle
        font.weight: Font.Bold
        font.family: Tokens.fontFamily
    }
    Repeater {
        model: root.lines
        delegate: Text {
            id: line
            required property string modelData
            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
            width: Math.min(line.implicitWidth, root.maxWidth)
            textFormat: Text.PlainText
            text: line.modelData
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
        }
    }
}
