import QtQuick
import Zorkamo.Widgets

// A small rounded label: the colour at 15 % as its fill, at 30 % as its border. Given less room
// than its text needs, the text breaks onto further lines inside it. On the dark theme's card the
// text takes the colour lifted towards the theme's ink, or a deep blue or purple would sink into
// its own fill; on the light one a deeper shade of it, or a bright green, amber or orange would
// fade into it.
Rectangle {
    id: root

    required property string text
    required property color tint
    property color textColor: Tokens.dark ? Qt.tint(root.tint, Tokens.alpha(Tokens.text, 0.4)) : Qt.darker(root.tint, 1.8)

    implicitWidth: label.implicitWidth + 2 * Tokens.spacingSmall
    implicitHeight: label.height + Tokens.spacingTiny
    radius: Tokens.radiusSmall
    color: Tokens.alpha(root.tint, 0.15)
    border.width: 1
    border.color: Tokens.alpha(root.tint, 0.3)

    Text {
        id: label
        anchors.centerIn: parent
        // Narrowed with its tag, the label wraps.
        width: Math.min(label.implicitWidth, root.width - 2 * Tokens.spacingSmall)
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeCaption
        color: root.textColor
    }
}
