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

    // Escape and Back close the poster as a tap on the barrier does: it takes the keyboard while
    // it is open, so that no key reaches the page below (Escape not the home page's exit prompt,
    // Tab not a field under the barrier), and gives it back to where it was when it goes.
    property Item returnFocus: null
    focus: true
    Keys.onPressed: event => {
        event.accepted = true
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape)
            root.dialog.close()
    }
    Component.onCompleted: {
        root.returnFocus = root.Window.activeFocusItem
        root.forceActiveFocus()
    }
    Component.onDestruction: {
        if (root.returnFocus)
            root.returnFocus.forceActiveFocus()
    }

    // The entrance runs evenly in time; the scale follows an ease-out-back curve of it and the
    // opacity an ease-out one, so the exit retraces both curves backwards.
    Behavior on entrance {
        NumberAnimation {
            id: entranceAnimation
            duration: root.dialog.animationMs
            easing.type: Easing.Linear
        }
    }
    readonly property real scaleCurve: root.bezier(0.175, 0.885, 0.32, 1.275, root.entrance)
    readonly property real opacityCurve: root.bezier(0.0, 0.0, 0.58, 1.0, root.entrance)

    // The cubic Bézier curve through (0, 0), (x1, y1), (x2, y2), (1, 1) at `x`.
    function bezier(x1, y1, x2, y2, x) {
        if (x <= 0 || x >= 1)
            return x <= 0 ? 0 : 1
        let t = x
        for (let i = 0; i < 8; ++i) {
            const u = 1 - t
            const error = 3 * x1 * t * u * u + 3 * x2 * t * t * u + t * t * t - x
            const slope = 3 * x1 * u * u + 6 * (x2 - x1) * t * u + 3 * (1 - x2) * t * t
            if (Math.abs(slope) < 1e-6)
                break
            t = Math.min(1, Math.max(0, t - error / slope))
        }
        const v = 1 - t
        return 3 * y1 * t * v * v + 3 * y2 * t * t * v + t * t * t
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
        if (how === "click")
            root.dialog.pictureTapped()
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
        // A wheel stops here too (over the poster as well): the page under it stays still.
        MouseArea {
            anchors.fill: parent
            onClicked: root.dialog.close()
            onWheel: wheel => { wheel.accepted = true }
        }
    }

    Item {
        id: card
        objectName: "posterCard"
        anchors.centerIn: parent
        width: root.box.width
        height: root.box.height
        opacity: Math.min(1, Math.max(0, root.opacityCurve))
        scale: 0.8 + 0.2 * root.scaleCurve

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

            // The circular indicator of a picture on its way.
            ProgressRing {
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
            // Only once the poster shows: before that a tap where it will be is the barrier's.
            MouseArea {
                objectName: "posterTap"
                anchors.fill: parent
                enabled: root.dialog.imageReady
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
                enabled: root.dialog.imageReady
                onClicked: root.leave("close")
            }
        }
    }
}
