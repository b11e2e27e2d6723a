import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.Share

// The share dialog of this desktop: a dimmed barrier over the window and a card with the picture
// (when the share has one), the subject and the text, and the actions "复制文本", "保存图片" and
// "关闭". A file that is not a picture (an audio export) shows its name, with "打开文件夹" in place
// of the picture's action (and no "复制文本" when there is no text). A tap on the barrier closes it too.
Item {
    id: root

    required property ShareSheetSession session

    anchors.fill: parent
    z: 950

    // While it shows it holds the keyboard, so no key reaches the page under the barrier: Escape
    // and Back close it as a tap on the barrier does, every other key is swallowed (Tab moves no
    // focus to a field below); it gives the focus back to where it was when it goes.
    property Item returnFocus: null
    focus: true
    Keys.onPressed: event => {
        event.accepted = true
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape)
            root.session.close()
    }
    // It is made first and laid over the window afterwards: it takes the keys once it is there.
    property bool tookKeys: false
    function takeKeys() {
        if (root.tookKeys || !root.Window.window)
            return
        root.tookKeys = true
        root.returnFocus = root.Window.activeFocusItem
        root.forceActiveFocus()
    }
    Component.onCompleted: root.takeKeys()
    onParentChanged: root.takeKeys()
    Component.onDestruction: {
        if (root.activeFocus && root.returnFocus)
            root.returnFocus.forceActiveFocus()
    }

    Rectangle {
        objectName: "shareBarrier"
        anchors.fill: parent
        color: Tokens.alpha("black", 0.55)
        // A wheel stops here too (over the card as well): the page under the sheet stays still.
        MouseArea {
            anchors.fill: parent
            onClicked: root.session.close()
            onWheel: wheel => { wheel.accepted = true }
        }
    }

    Rectangle {
        id: card
        objectName: "shareCard"
        anchors.centerIn: parent
        width: Math.min(root.width - Tokens.spacingXLarge * 2, 360)
        height: Math.min(root.height - Tokens.spacingXLarge * 2,
                         heading.implicitHeight + body.contentHeight + actions.height + Tokens.spacingLarge * 2
                         + Tokens.spacingMedium * 2)
        radius: Tokens.radiusXLarge
        color: Tokens.card

        // Swallows taps so that they do not reach the barrier.
        MouseArea {
            anchors.fill: parent
        }

        Text {
            id: heading
            objectName: "shareTitle"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: Tokens.spacingLarge
            text: "分享"
            horizontalAlignment: Text.AlignHCenter
            color: Tokens.text
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeTitle
            font.bold: true
        }

        // The picture, subject and text scroll; the actions stay at the bottom of the card.
        Flickable {
            id: body
            anchors.top: heading.bottom
            anchors.bottom: actions.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Tokens.spacingLarge
            anchors.rightMargin: Tokens.spacingLarge
            anchors.topMargin: Tokens.spacingMedium
            anchors.bottomMargin: Tokens.spacingMedium
            contentHeight: content.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: content
                width: parent.width
                spacing: Tokens.spacingMedium

                Image {
                    objectName: "sharePicture"
                    visible: root.session.hasImage
                    source: root.session.imageUrl
                    width: parent.width
                    height: root.session.hasImage ? Math.min(width * 1.6, Math.max(160, root.height * 0.42)) : 0
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    cache: false
                    smooth: true
                    mipmap: true
                }

                Text {
                    objectName: "shareSubject"
                    visible: root.session.subject.length > 0
                    width: parent.width
                    text: root.session.subject
                    wrapMode: Text.Wrap
                    color: Tokens.text
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                }

                Rectangle {
                    objectName: "shareFile"
                    visible: root.session.hasFile
                    width: parent.width
                    height: fileName.implicitHeight + Tokens.spacingMedium * 2
                    radius: Tokens.radiusMedium
                    color: Tokens.pageBackground
                    border.color: Tokens.border
                    border.width: Tokens.borderWidth

                    AppIcon {
                        id: fileIcon
                        x: Tokens.spacingMedium
                        y: Tokens.spacingMedium
                        name: "audio_file"
                        size: Tokens.fontSizeSmall + 4
                        color: Tokens.primary
                    }
                    Text {
                        id: fileName
                        objectName: "shareFileName"
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        anchors.leftMargin: Tokens.spacingMedium + fileIcon.width + Tokens.spacingTiny
                        text: root.session.fileName
                        textFormat: Text.PlainText
                        wrapMode: Text.WrapAnywhere
                        color: Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                    }
                }

                Rectangle {
                    visible: root.session.text.length > 0
                    width: parent.width
                    height: shareText.implicitHeight + Tokens.spacingMedium * 2
                    radius: Tokens.radiusMedium
                    color: Tokens.pageBackground
                    border.color: Tokens.border
                    border.width: Tokens.borderWidth

                    Text {
                        id: shareText
                        objectName: "shareText"
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        text: root.session.text
                        wrapMode: Text.Wrap
                        color: Tokens.secondaryText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                    }
                }
            }
        }

        Row {
            id: actions
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: Tokens.spacingLarge
            height: Tokens.buttonHeight
            spacing: Tokens.spacingSmall
            readonly property bool copies: root.session.text.length > 0 || !root.session.hasFile
            readonly property int count: (actions.copies ? 1 : 0) + (root.session.hasImage ? 1 : 0)
                                         + (root.session.hasFile ? 1 : 0) + 1
            readonly property real buttonWidth: (width - spacing * (count - 1)) / count

            DialogActionButton {
                objectName: "copyTextButton"
                visible: actions.copies
                width: actions.buttonWidth
                label: "复制文本"
                dark: Tokens.dark
                primary: false
                onTapped: root.session.copyText()
            }
            DialogActionButton {
                objectName: "savePictureButton"
                visible: root.session.hasImage
                width: actions.buttonWidth
                label: "保存图片"
                dark: Tokens.dark
                primary: true
                onTapped: root.session.savePicture()
            }
            DialogActionButton {
                objectName: "openFolderButton"
                visible: root.session.hasFile
                width: actions.buttonWidth
                label: "打开文件夹"
                dark: Tokens.dark
                primary: true
                onTapped: root.session.openFolder()
            }
            DialogActionButton {
                objectName: "closeShareButton"
                width: actions.buttonWidth
                label: "关闭"
                dark: Tokens.dark
                primary: false
                onTapped: root.session.close()
            }
        }
    }
}
