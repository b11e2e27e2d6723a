import QtQuick
import Zorkamo.Widgets

// A framed picture from a local file or a network address: a loading ring, a failure icon that
// reloads on tap, the signed-in user's placeholder avatar when there is no source, zoom for the
// unclipped kinds. A tap runs `tapped` when the owner handles it, else opens the photo browser.
Item {
    id: root

    property int exType: ExImageType.BigAvatar
    property string filePath: ""
    property string url: ""
    // Undefined: bigAvatar's size; -1: fill the parent.
    property var imageWidth
    property var imageHeight
    property bool hasTapHandler: false

    signal tapped()

    ExImageState {
        id: imageState
        exType: root.exType
        filePath: root.filePath
        url: root.url
        requestedWidth: root.imageWidth
        requestedHeight: root.imageHeight
        // A line for every input that changes.
        onExTypeChanged: imageState.logBuild()
        onFilePathChanged: imageState.logBuild()
        onUrlChanged: imageState.logBuild()
        onRequestedWidthChanged: imageState.logBuild()
        onRequestedHeightChanged: imageState.logBuild()
    }
    Component.onCompleted: imageState.logBuild()

    readonly property real frameWidth: imageState.width < 0 ? (root.parent ? root.parent.width : 0) : imageState.width
    readonly property real frameHeight: imageState.height < 0 ? (root.parent ? root.parent.height : 0) : imageState.height

    implicitWidth: root.frameWidth
    implicitHeight: root.frameHeight

    MouseArea {
        objectName: "exImageSurface"
        anchors.fill: parent
        onClicked: {
            if (root.hasTapHandler)
                root.tapped()
            else
                imageState.openPhotoBrowser()
        }
    }

    Item {
        id: frame
        anchors.centerIn: parent
        width: root.frameWidth
        height: root.frameHeight

        // A square of the width, centred like the picture it stands for.
        DefaultAvatarWidget {
            objectName: "exImagePlaceholder"
            anchors.centerIn: parent
            visible: imageState.showsPlaceholder
            size: root.frameWidth
            showBorder: false
        }

        ZoomableImage {
            id: zoomer
            anchors.fill: parent
            visible: !imageState.showsPlaceholder
            enabled: imageState.zoomEnabled
            zoom.minScale: imageState.minScale
            zoom.maxScale: imageState.maxScale
            zoom.overshootMin: imageState.overshootMin
            zoom.overshootMax: imageState.overshootMax
            zoom.inertialSpeed: imageState.inertialSpeed

            ShapedImage {
                id: picture
                objectName: "exImagePicture"
                anchors.fill: parent
                visible: picture.status === ShapedImage.Ready
                source: imageState.source
                retries: imageState.retries
                retryDelay: imageState.retryDelay
                fillMode: imageState.containFit ? ShapedImage.Contain : ShapedImage.Cover
                shape: imageState.frame === ExImageState.Circle ? ShapedImage.Ellipse : ShapedImage.RoundedRectangle
                radius: imageState.cornerRadius
                borderWidth: 1
                borderColor: KitStyle.imageHairline()
            }
        }

        ProgressRing {
            objectName: "exImageLoading"
            visible: !imageState.showsPlaceholder && picture.status === ShapedImage.Loading
            anchors.centerIn: parent
            width: imageState.progressSize(root.frameWidth, root.frameHeight)
            height: width
            strokeWidth: 3
        }

        KitIcon {
            id: failureIcon
            objectName: "exImageFailed"
            visible: !imageState.showsPlaceholder && picture.status === ShapedImage.Error
            anchors.centerIn: parent
            name: "wifiOff"
            size: imageState.failureIconSize(root.frameWidth)
            color: KitStyle.imageFailureIcon()
            onVisibleChanged: {
                if (failureIcon.visible)
                    imageState.logLoadFailure(picture.errorString)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: picture.reload()
            }
        }
    }
}
