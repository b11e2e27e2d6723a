import QtQuick
import Zorkamo.Widgets

// The application's logo in a rounded square; where the picture cannot be loaded, the diagonal
// primary to secondary gradient with a white icon takes its place.
Item {
    id: root

    property real size: 72
    property real radius: root.size / 4
    property string fallbackIcon: "globe"

    // A soft glow in the primary colour around the square.
    property bool glow: false

    implicitWidth: root.size
    implicitHeight: root.size

    Item { id: square; anchors.fill: parent }
    ShadowOf {
        visible: root.glow
        target: square
        cornerRadius: root.radius
        shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 8, blur: 24, spread: 0})
    }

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
        color: "transparent"
        // From the top left corner to the bottom right.
        RoundedClip {
            anchors.fill: parent
            radius: root.radius
            DiagonalGradient {
                anchors.fill: parent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tokens.primary }
                    GradientStop { position: 1; color: Tokens.secondary }
                }
            }
        }
        AccountIcon {
            anchors.centerIn: parent
            name: root.fallbackIcon
            size: root.size / 2
            color: "white"
        }
    }
}
