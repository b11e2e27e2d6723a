import QtQuick
import Zorkamo.Widgets
import Zorkamo.Reading

// A small tag of a card: bold text in its tint on a fill of the tint, optionally bordered. On the
// dark theme's card the text takes the tint lifted towards the theme's ink, or a deep tint (the
// primary colour) would sink into its own fill.
Rectangle {
    id: root

    required property string label
    required property color tint
    required property real fillOpacity
    required property bool bordered

    implicitWidth: text.implicitWidth + 2 * Tokens.spacingSmall
    implicitHeight: text.implicitHeight + 2 * 2
    radius: ArticleCardStyle.tagCornerRadius()
    color: Tokens.alpha(root.tint, root.fillOpacity)
    border.width: root.bordered ? 0.5 : 0
    border.color: Tokens.alpha(root.tint, 0.3)

    Text {
        id: text
        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        font.family: Tokens.fontFamily
        font.pixelSize: ArticleCardStyle.tagSize()
        font.bold: true
        color: Tokens.dark ? Qt.tint(root.tint, Tokens.alpha(Tokens.text, 0.4)) : root.tint
    }
}
