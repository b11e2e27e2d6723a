import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets

// The title and the centred lines of a radio state view.
Column {
    id: root

    required property string title
    property var lines: []

    spacing: Tokens.spacingSmall

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.title
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeTitle
        font.weight: Font.Bold
        font.family: Tokens.fontFamily
    }
    Repeater {
        model: root.lines
        delegate: Text {
            required property string modelData
            anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
            textFormat: Text.PlainText
            text: modelData
            horizontalAlignment: Text.AlignHCenter
            color: Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
        }
    }
}
