import QtQuick
import Zorkamo.Widgets

// A round avatar: the picture at `source` (an http(s) address or nothing) once loaded, else a
// tinted placeholder with a person; a primary ring when `ringed`.
Item {
    id: root

    property string source: ""
    property bool ringed: false
    property int size: 40
    // The placeholder's colour and the size of its person.
    property color tint: Tokens.primary
    property int iconSize: Tokens.fontSizeMedium
    // The pixels the picture is decoded at: twice its size unless the caller asks for more.
    property int decodeDiameter: 2 * root.size

    implicitWidth: root.size
    implicitHeight: root.size

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Tokens.alpha(root.tint, 0.2)
        border.width: root.ringed ? 2 * Tokens.borderWidth : 0
        border.color: Tokens.primary
        clip: true
        AppIcon {
            anchors.centerIn: parent
            visible: picture.status !== ShapedImage.Ready
            name: "person"
            size: root.iconSize
            color: root.tint
        }
        // The picture cut to a circle.
        ShapedImage {
            id: picture
            objectName: "avatarImage"
            anchors.fill: parent
            anchors.margins: root.ringed ? 2 * Tokens.borderWidth : 0
            decodeSize: Qt.size(root.decodeDiameter, root.decodeDiameter)
            source: root.source
            shape: ShapedImage.Ellipse
            fillMode: ShapedImage.Cover
            visible: status === ShapedImage.Ready
        }
    }
}
