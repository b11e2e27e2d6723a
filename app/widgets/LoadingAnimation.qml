import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// The shared loading indicator: the same animation for every loading type; an optional message
// below, optionally on a card, optionally filling its parent.
Item {
    id: root

    property string message: ""
    property int size: 1            // 0 small, 1 medium, 2 large
    property bool showBackground: false
    property bool fillParent: false

    readonly property int indicatorSize: [24, 32, 48][root.size]
    readonly property int labelSize: [12, 14, 16][root.size]

    implicitWidth: content.implicitWidth + (root.showBackground ? 48 : 0)
    implicitHeight: content.implicitHeight + (root.showBackground ? 48 : 0)
    width: root.fillParent && parent ? parent.width : implicitWidth
    height: root.fillParent && parent ? parent.height : implicitHeight

    Rectangle {
        objectName: "loadingCard"
        visible: root.showBackground
        anchors.centerIn: parent
        width: content.implicitWidth + 48
        height: content.implicitHeight + 48
        radius: 16
        color: Tokens.card
    }
    Column {
        id: content
        anchors.centerIn: parent
        spacing: 12
        BusyIndicator {
            objectName: "loadingIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.indicatorSize
            height: root.indicatorSize
            running: root.visible
        }
        Text {
            objectName: "loadingMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.message.length > 0
            text: root.message
            font.pixelSize: root.labelSize
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
    }
}
