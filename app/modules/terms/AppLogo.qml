import QtQuick
import Zorkamo.Widgets

// The application's logo in a rounded square; where the picture cannot be loaded, the primary to
// secondary gradient with a white icon takes its place.
Item {
    id: root

    property real size: 72
    property real radius: root.size / 4
    property string fallbackIcon: "globe"

    implicitWidth: root.size
    implicitHeight: root.size

    ShapedImage {
        id: picture
        objectName: "logoImage"
        anchors.fill: parent
        source: AppBarFactory.logoSource
        shape: ShapedImage.RoundedRectangle
        radius: root.radius
        fillMode: ShapedImage.Cover
        visible: picture.status === ShapedImage.Ready
    }
    Rectangle {
        objectName: "logoFallback"
        anchors.fill: parent
        visible: picture.status !== ShapedImage.Ready
        radius: root.radius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Tokens.primary }
            GradientStop { position: 1; color: Tokens.secondary }
        }
        AccountIcon {
            anchors.centerIn: parent
            name: root.fallbackIcon
            size: root.size / 2
            color: "white"
        }
    }
}
