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

    readonly property var metrics: Tokens.loadingMetrics(root.size)
    readonly property int indicatorSize: root.metrics.indicatorSize
    readonly property int labelSize: root.metrics.labelSize
    // Inner spacing of the card.
    readonly property int cardPadding: Tokens.spacingHuge

    implicitWidth: content.implicitWidth + (root.showBackground ? 2 * root.cardPadding : 0)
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
        }
        Text {
            objectName: "loadingMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.message.length > 0
            text: root.message
            font.pixelSize: root.labelSize
            font.weight: Font.Medium
            font.family: Tokens.fontFamily
            color: LoadingStyles.indicatorMessage(Tokens.dark)
        }
    }
}
