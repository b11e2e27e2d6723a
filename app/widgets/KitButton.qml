import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// A button in the kit's look, for a row of actions in a sheet or a dialog: "filled" on its tone
// with white text, "tonal" on a tint of its tone, "outlined" in a thin ring of its tone, "text"
// in its tone alone. A disabled button is
// faded, never the controls' grey. An icon of the icon font, when named, stands before the text.
Button {
    id: root

    property string kind: "filled"
    property color tone: Tokens.primary
    property string iconName: ""
    property real iconSize: 18
    // The text's and the icon's colour: white on a filled button, the tone otherwise (a light
    // tone sets a dark one).
    property color ink: root.kind === "filled" ? "white" : root.tone

    implicitHeight: Math.max(40, root.implicitContentHeight + 2 * Tokens.spacingSmall)
    leftPadding: Tokens.spacingLarge
    rightPadding: Tokens.spacingLarge
    font.family: Tokens.fontFamily
    font.pixelSize: Tokens.fontSizeBody
    font.weight: Font.DemiBold
    opacity: root.enabled ? 1 : 0.45

    background: Rectangle {
        objectName: "kitButtonFill"
        radius: Tokens.radiusPill
        color: root.kind === "filled" ? (root.down ? Qt.darker(root.tone, 1.15) : root.tone)
             : root.kind === "tonal" ? Tokens.alpha(root.tone, root.down ? 0.2 : 0.12)
             : (root.down ? Tokens.alpha(root.tone, 0.12) : "transparent")
        border.width: root.kind === "outlined" ? Tokens.borderWidth : 0
        border.color: Tokens.alpha(root.tone, 0.5)
    }
    // The icon stands just before the centred text, as drawn: at the app's text size, and set
    // smaller where the button is too narrow for it (two buttons sharing a phone's row at a large
    // text size), down to the caption size before it is cut.
    contentItem: Text {
        leftPadding: root.iconName.length > 0 ? root.iconSize + Tokens.spacingSmall : 0
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Tokens.fontSizeCaption
        color: root.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        AppIcon {
            visible: root.iconName.length > 0
            x: Math.max(0, (root.availableWidth - root.iconSize - Tokens.spacingSmall - parent.contentWidth) / 2)
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName.length > 0 ? root.iconName : "more_horiz"
            size: root.iconSize
            color: root.ink
        }
    }
}
