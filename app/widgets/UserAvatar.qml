import QtQuick
import Zorkamo.Widgets

// A user's picture from the network in a circle (an ellipse when width and height differ), with
// the placeholder avatar while no picture is known or when it fails to load.
Item {
    id: root

    property var imageUrl
    property var name
    property var userId
    property bool useCurrentUser: false
    // Whether the placeholder avatar has its light border.
    property bool placeholderBorder: true

    implicitWidth: 40
    implicitHeight: 40

    UserAvatarState {
        id: userAvatarState
        imageUrl: root.imageUrl
        name: root.name
        userId: root.userId
        useCurrentUser: root.useCurrentUser
    }

    ShapedImage {
        id: picture
        objectName: "avatarPicture"
        anchors.fill: parent
        visible: userAvatarState.showsImage && picture.status === ShapedImage.Ready
        shape: ShapedImage.Ellipse
        fillMode: ShapedImage.Cover
        source: userAvatarState.showsImage ? userAvatarState.imageSource : ""
        onStatusChanged: {
            if (picture.status === ShapedImage.Error)
                userAvatarState.imageFailed()
        }
    }
    ProgressRing {
        objectName: "avatarLoading"
        visible: userAvatarState.showsImage && picture.status === ShapedImage.Loading
        anchors.centerIn: parent
        width: root.width * 0.3
        height: root.height * 0.3
        strokeWidth: 2
    }
    DefaultAvatarWidget {
        objectName: "avatarPlaceholder"
        visible: !userAvatarState.showsImage
        size: root.width
        showBorder: root.placeholderBorder
        name: userAvatarState.placeholderName
        userId: userAvatarState.placeholderUserId
    }
}
