import QtQuick
import Zorkamo.Widgets

// The background of nearly every page: the themed diagonal gradient with the decorative pattern on
// the page's scaffold colour, painted as one opaque picture, or, when the user chose a picture, the
// picture under a veil with the pattern over it. The page content lies on top of everything.
Item {
    id: root

    // Undefined follows the theme's dark mode; true or false forces the palette.
    property var isDarkMode: undefined
    default property alias child: content.data
    readonly property bool dark: backgroundState.dark
    // A page on a plain opaque ground: the theme's page colour, dark or light, in place of the
    // gradient, the pattern and the user's picture.
    property bool plain: false
    // What a frosted panel of the page blurs: everything the background draws under the content
    // (never the page itself, which holds the panel). On the gradient page that is the pattern's
    // one picture of the scaffold, the gradient and the pattern; over the user's picture it is
    // the gradient, the picture, the veil and the pattern together.
    readonly property Item backdrop: root.plain ? plainGround : backgroundState.picture ? layers : pattern

    AppBackgroundState {
        id: backgroundState
        isDarkMode: root.isDarkMode
    }

    // The background under the content.
    Item {
        id: layers
        objectName: "backgroundLayers"
        anchors.fill: parent
        visible: !root.plain

        // Under the user's picture. On the gradient page the pattern paints the gradient itself
        // (see below), and this one is not drawn.
        GradientSurface {
            id: gradientLayer
            objectName: "pageGradient"
            anchors.fill: parent
            opacity: backgroundState.picture ? 1 : 0
            colors: backgroundState.gradient
        }
        Image {
            id: picture
            objectName: "backgroundPicture"

            // True until the loop has turned once after a new source: a picture ready by then
            // (already in the cache) shows at once instead of fading in.
            property bool sameFrame: true

            anchors.fill: parent
            visible: backgroundState.picture && picture.status === Image.Ready
            source: backgroundState.picture ? backgroundState.source : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            opacity: 0
            onSourceChanged: {
                picture.sameFrame = true
                picture.opacity = 0
                settleTimer.restart()
            }
            onStatusChanged: {
                if (picture.status !== Image.Ready)
                    return
                if (picture.sameFrame)
                    picture.opacity = 1
                else
                    fadeIn.start()
            }
            Component.onCompleted: picture.settle()

            function settle() {
                picture.sameFrame = false
                if (picture.status === Image.Ready)
                    picture.opacity = 1
            }

            Timer {
                id: settleTimer
                interval: 0
                onTriggered: picture.settle()
            }
            NumberAnimation {
                id: fadeIn
                target: picture
                property: "opacity"
                from: 0
                to: 1
                duration: backgroundState.fadeInMs
                easing.type: Easing.InQuad
            }
        }
        Rectangle {
            objectName: "pictureVeil"
            anchors.fill: parent
            visible: backgroundState.picture
            color: backgroundState.veil
        }
        ModernBackgroundPainter {
            id: pattern
            objectName: "backgroundPattern"
            anchors.fill: parent
            isDarkMode: backgroundState.dark
            // The gradient page is one opaque picture: the scaffold, the gradient and the pattern.
            scaffold: backgroundState.picture ? "transparent" : backgroundState.scaffold
            gradient: backgroundState.picture ? [] : backgroundState.gradient
        }
    }
    Rectangle {
        id: plainGround
        objectName: "plainGround"
        anchors.fill: parent
        visible: root.plain
        color: Tokens.pageBackground
    }
    Item {
        id: content
        objectName: "backgroundContent"
        anchors.fill: parent
    }
}
