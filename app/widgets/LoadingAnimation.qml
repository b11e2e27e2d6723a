import QtQuick
import Zorkamo.Widgets

// The shared loading indicator: the same animated picture for every loading type; an optional
// message below, optionally on a card, optionally filling its parent.
Item {
    id: root

    property string message: ""
    property int size: 1            // 0 small, 1 medium, 2 large
    property bool showBackground: false
    property bool fillParent: false
    // Accepted from callers and not drawn: every loading type shows the same picture, and its
    // colours come from the theme (0 circular, 1 spinner, 2 wave, 3 gif).
    property int type: 3
    property color color: "transparent"
    // The picture's dots in this one colour (transparent: the palette's).
    property color tint: "transparent"

    readonly property var metrics: Tokens.loadingMetrics(root.size)
    readonly property int indicatorSize: root.metrics.indicatorSize
    readonly property int labelSize: root.metrics.labelSize
    // Inner spacing of the card.
    readonly property int cardPadding: Tokens.spacingHuge

    // The message wraps in the width the parent gives, less the card's padding. The view's own
    // width asks for the unwrapped message, so a parent that takes its width from the view gives
    // all of it.
    readonly property real messageRoom: root.parent && root.parent.width > 0
                                        ? root.parent.width - (root.showBackground ? 2 * root.cardPadding : 0) : Infinity

    implicitWidth: Math.max(root.indicatorSize, root.message.length > 0 ? messageText.implicitWidth : 0)
                   + (root.showBackground ? 2 * root.cardPadding : 0)
    implicitHeight: content.implicitHeight + (root.showBackground ? 2 * root.cardPadding : 0)
    width: root.fillParent && parent ? parent.width : implicitWidth
    height: root.fillParent && parent ? parent.height : implicitHeight

    Rectangle {
        objectName: "loadingCard"
        visible: root.showBackground
        anchors.centerIn: parent
        width: content.implicitWidth + 2 * root.cardPadding
        height: content.implicitHeight + 2 * root.cardPadding
        radius: Tokens.radiusLarge
        color: LoadingStyles.indicatorCard(Tokens.dark)
    }
    Column {
        id: content
        anchors.centerIn: parent
        spacing: Tokens.spacingXXLarge
        LoadingPicture {
            objectName: "loadingIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            size: root.indicatorSize
            tint: root.tint
        }
        Text {
            id: messageText
            objectName: "loadingMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(messageText.implicitWidth, Math.max(root.indicatorSize, root.messageRoom))
            wrapMode: Text.Wrap
            visible: root.message.length > 0
            text: root.message
            font.pixelSize: root.labelSize
            font.weight: Font.Medium
            font.family: Tokens.fontFamily
            color: LoadingStyles.indicatorMessage(Tokens.dark)
        }
    }
}
