import QtQuick
import Zorkamo.Widgets
import Zorkamo.HelpFeedback

// An action or channel card: an icon on a tint of its colour, a title and a one-line subtitle.
Rectangle {
    id: root

    required property string icon
    required property string heading
    required property string subtitle
    required property color tone

    signal tapped()

    radius: Tokens.radiusLarge
    color: Tokens.card
    border.color: Tokens.alpha(Tokens.border, 0.5)
    border.width: Tokens.borderWidth

    // The height the page lays the tile out in. A tile too narrow for its subtitle beside the
    // icon, even at its smallest size (a channel card on a phone, with the mailbox address; an
    // action card on a narrow phone or at a large text size), sets the icon above the texts,
    // which then take the whole width, under a smaller icon. The tile is as high as its texts
    // need (`implicitHeight`), never lower than this.
    property real restHeight: 76
    readonly property real inset: Tokens.spacingLarge
    readonly property real besideWidth: root.width - 2 * root.inset - 40 - Tokens.spacingMedium
    readonly property bool stacked: subtitleMetrics.advanceWidth * Tokens.fontScale > root.besideWidth
    readonly property real margin: root.stacked ? Tokens.spacingSmall : root.inset

    implicitHeight: Math.max(root.restHeight,
                             root.stacked ? 2 * root.margin + iconBox.height + Tokens.spacingTiny + texts.implicitHeight
                                          : 2 * Tokens.spacingSmall + Math.max(iconBox.height, texts.implicitHeight))

    TextMetrics {
        id: subtitleMetrics
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeTiny
        text: root.subtitle
    }

    Rectangle {
        id: iconBox
        x: root.margin
        y: root.stacked ? root.margin : (root.height - height) / 2
        width: root.stacked ? 32 : 40
        height: width
        radius: Tokens.radiusMedium
        color: Tokens.alpha(root.tone, 0.12)
        AppIcon {
            objectName: "tileIcon"
            anchors.centerIn: parent
            name: root.icon
            size: root.stacked ? Tokens.fontSizeTitle : Tokens.fontSizeTitle + 4
            color: root.tone
        }
    }
    Column {
        id: texts
        x: root.stacked ? root.margin : iconBox.x + iconBox.width + Tokens.spacingMedium
        y: root.stacked ? iconBox.y + iconBox.height + Tokens.spacingTiny : (root.height - height) / 2
        width: root.stacked ? root.width - 2 * root.margin : root.besideWidth
        spacing: Tokens.spacingTiny
        Text {
            width: parent.width
            text: root.heading
            textFormat: Text.PlainText
            // The tile's name, whole: on a narrow phone's half-width tile it is set a little
            // smaller, and what still does not fit breaks into a second line.
            wrapMode: Text.Wrap
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Tokens.fontSizeSmall
            color: Tokens.text
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeMedium
            font.weight: Font.Bold
        }
        Text {
            width: parent.width
            text: root.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            // A line a little too long (the mailbox address, on a narrow phone) is set smaller
            // rather than cut; only what is still too long at the smallest size gets the ellipsis.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Tokens.fontSizeMicro
            color: Tokens.secondaryText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
