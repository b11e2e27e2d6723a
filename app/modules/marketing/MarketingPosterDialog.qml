import QtQuick
import Zorkamo.Widgets
import Zorkamo.Marketing

// The poster over a half-black barrier: transparent until the picture has loaded or failed, then
// it grows from 0.8 and fades in over 300 ms. A tap on the picture is a poster click; the close
// button at the top right only closes; both leave by the entrance played backwards. A tap on the
// barrier closes at once.
Item {
    id: root

    required property MarketingPosterDialogState dialog

    readonly property size box: root.dialog.size(root.width, root.height, root.dialog.ratio)
    // 0: hidden, 1: shown; the exit plays it back to 0.
    property real entrance: 0
    property string leaving: ""

    Behavior on entrance {
        NumberAnimation {
            id: entranceAnimation
            duration: root.dialog.animationMs
            easing.type: root.leaving.length > 0 ? Easing.InCubic : Easing.OutBack
        }
    }
    onEntranceChanged: {
        if (root.entrance === 0 && root.leaving === "close")
            root.dialog.close()
        else if (root.entrance === 0 && root.leaving === "click")
            root.dialog.posterClicked()
    }

    function leave(how) {
        if (root.leaving.length > 0)
            return
        root.leaving = how
        if (root.entrance === 0) {
            root.entrance = 0.0001
            root.entrance = 0
        } else {
            root.entrance = 0
        }
    }

    Connections {
        target: root.dialog
        function onImageReadyChanged() {
            if (root.dialog.imageReady && root.leaving.length === 0)
                root.entrance = 1
        }
    }

    // Loads the picture first, to learn its ratio; the same cache serves the one shown.
    Image {
        id: probe
        visible: false
        asynchronous: true
        source: root.dialog.imageUrl
        onStatusChanged: {
            if (probe.status === Image.Ready)
                root.dialog.imageLoaded(probe.implicitWidth, probe.implicitHeight)
            else if (probe.status === Image.Error)
                root.dialog.imageFailed(root.dialog.imageUrl)
        }
    }

    Rectangle {
        objectName: "posterBarrier"
        anchors.fill: parent
        color: Tokens.alpha("black", 0.5)
        MouseArea {
            anchors.fill: parent
            onClicked: root.dialog.close()
        }
    }

    Item {
        id: card
        objectName: "posterCard"
        anchors.centerIn: parent
        width: root.box.width
        height: root.box.height
        opacity: Math.min(1, root.entrance)
        scale: 0.8 + 0.2 * root.entrance

        ShadowOf {
            target: frame
            shadow: ({color: Tokens.alpha("black", 0.3), x: 0, y: 8, blur: 24, spread: 0})
            cornerRadius: Tokens.radiusMedium
        }
        Rectangle {
            id: frame
            anchors.fill: parent
            radius: Tokens.radiusMedium
            color: Tokens.alpha("lightgrey", 1)
            clip: true

            BusyIndicatorLike {
                anchors.centerIn: parent
                visible: !root.dialog.imageReady || picture.status === ShapedImage.Loading
            }
            AppIcon {
                objectName: "posterBroken"
                anchors.centerIn: parent
                visible: picture.status === ShapedImage.Error
                name: "broken_image"
                color: Tokens.secondaryText
                size: Tokens.fontSizeHeadline
            }
            ShapedImage {
                id: picture
                objectName: "posterPicture"
                anchors.fill: parent
                visible: root.dialog.imageReady
                source: root.dialog.imageReady ? root.dialog.imageUrl : ""
                shape: ShapedImage.RoundedRectangle
                radius: Tokens.radiusMedium
                fillMode: ShapedImage.Cover
                onStatusChanged: if (picture.status === ShapedImage.Error) root.dialog.logDisplayError(picture.errorString)
            }
            MouseArea {
                objectName: "posterTap"
                anchors.fill: parent
                onClicked: root.leave("click")
            }
        }
        Rectangle {
            objectName: "posterClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Tokens.spacingSmall
            width: 40
            height: 40
            radius: width / 2
            color: Tokens.alpha("black", 0.5)
            AppIcon {
                anchors.centerIn: parent
                name: "close"
                color: "white"
                size: Tokens.fontSizeBody
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.leave("close")
            }
        }
    }

    component BusyIndicatorLike: LoadingAnimation {
        size: 1
    }
}
