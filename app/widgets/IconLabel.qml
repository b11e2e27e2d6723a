import QtQuick
import Zorkamo.Widgets

// An icon of the icon font (a ligature name) before a one-line label, both in one colour: chips,
// pills, badges and headings. The label gives way (ellipsis) when the row is narrowed.
Row {
    id: root

    property string icon
    property string label
    property color color: Tokens.text
    property real pixelSize: Tokens.fontSizeSmall
    property int weight: Font.Normal
    property real iconSize: Math.round(root.pixelSize * 1.15)
    // The widest the row may grow; the label is cut beyond it.
    property real maximumWidth: Infinity

    spacing: Tokens.spacingTiny

    AppIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: root.icon
        size: root.iconSize
        color: root.color
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.maximumWidth - root.iconSize - root.spacing)
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: root.color
        font.pixelSize: root.pixelSize
        font.weight: root.weight
        font.family: Tokens.fontFamily
    }
}
