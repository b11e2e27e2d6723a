pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets

// An offline-voice download dialog over a dimmed barrier: the title row with a download icon, the
// message, the progress line with its thin bar while a download or an unpacking runs, and the
// buttons "稍后" and the download button, both disabled while a download runs. A tap on the
// barrier dismisses it.
Item {
    id: root

    required property SherpaDownloadDialogState dialog
    readonly property bool dark: root.dialog.dark

    anchors.fill: parent
    z: 1

    // While it shows it holds the keyboard, so no key reaches the page under the barrier: Escape
    // and Back answer as a tap on the barrier does, every other key is swallowed (Tab moves no
    // focus to a field below); it gives the focus back to where it was when it goes. It is made
    // first and laid into the window's dialog layer afterwards: it takes the keys once it is there.
    property Item returnFocus: null
    property bool tookKeys: false
    focus: true
    Keys.onPressed: event => {
        event.accepted = true
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape)
            root.dialog.tapOutside()
    }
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

    component CardText: Text {
        width: parent.width
        wrapMode: Text.Wrap
        font.family: Tokens.fontFamily
    }

    Rectangle {
        objectName: "sherpaDialogBarrier"
        anchors.fill: parent
        color: KitPalette.color("modalBarrier")
        // A wheel stops here too (over the card as well): the page under it stays still.
        MouseArea {
            anchors.fill: parent
            onClicked: root.dialog.tapOutside()
            onWheel: wheel => { wheel.accepted = true }
        }
    }

    ShadowOf {
        target: card
        shadow: DialogStyle.cardShadow(root.dark)
        cornerRadius: card.radius
    }
    Rectangle {
        id: card
        objectName: "sherpaDialogCard"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Tokens.controlSize, Tokens.contentWidthNarrow / 2)
        // No taller than the window: on a short one the message scrolls between the title and the
        // buttons, which stay in reach with the progress line above them.
        readonly property real fixedHeight: titleRow.height + footer.height + 2 * column.spacing + 2 * Tokens.spacingXXLarge
        height: Math.min(card.fixedHeight + message.implicitHeight, root.height - 2 * Tokens.spacingLarge)
        radius: Tokens.radiusXXLarge
        color: DialogStyle.cardColor(root.dark)
        // Taps on the card stay on it.
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            anchors.fill: parent
            anchors.margins: Tokens.spacingXXLarge
            spacing: Tokens.spacingLarge

            Row {
                id: titleRow
                spacing: Tokens.spacingSmall
                // A tray with an arrow pointing into it.
                // Made anew each time this item enters a window: see KitIcon.qml.
                Repeater {
                    model: root.Window.window ? 1 : 0
                    Shape {
                        objectName: "sherpaDialogIcon"
                        width: Tokens.iconSizeLarge
                        height: Tokens.iconSizeLarge
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        ShapeClipping {}
                        ShapePath {
                            strokeColor: Tokens.primary
                            strokeWidth: Tokens.borderWidthThick
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            joinStyle: ShapePath.RoundJoin
                            PathSvg { path: "M12 3 V15 M7 10 L12 15 L17 10 M4 16 V20 H20 V16" }
                        }
                    }
                }
                Text {
                    objectName: "sherpaDialogTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    // Wraps beside the icon where one line is wider than the card.
                    width: Math.min(implicitWidth, column.width - Tokens.iconSizeLarge - titleRow.spacing)
                    wrapMode: Text.Wrap
                    text: root.dialog.title
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: DialogStyle.titleColor(root.dark)
                }
            }

            Flickable {
                id: body
                objectName: "sherpaDialogBody"
                width: parent.width
                height: Math.max(0, card.height - card.fixedHeight)
                contentHeight: message.implicitHeight
                interactive: body.contentHeight > body.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                CardText {
                    id: message
                    objectName: "sherpaDialogMessage"
                    width: body.width
                    text: root.dialog.message
                    lineHeight: 1.4
                    font.pixelSize: Tokens.fontSizeSmall
                    color: DialogStyle.messageColor(root.dark)
                }
            }

            Column {
                id: footer
                width: parent.width
                spacing: Tokens.spacingLarge

                Column {
                    objectName: "sherpaDialogProgress"
                    visible: root.dialog.progressVisible
                    width: parent.width
                    spacing: Tokens.spacingSmall
                    CardText {
                        objectName: "sherpaDialogProgressText"
                        text: root.dialog.progressText
                        font.pixelSize: Tokens.fontSizeCaption
                        color: DialogStyle.messageColor(root.dark)
                    }
                    Rectangle {
                        id: track
                        objectName: "sherpaDialogProgressTrack"
                        width: parent.width
                        height: Tokens.spacingTiny
                        radius: height / 2
                        color: DialogStyle.buttonFill(root.dark, false, false, Tokens.primary)
                        Rectangle {
                            objectName: "sherpaDialogProgressBar"
                            width: track.width * root.dialog.progressValue
                            height: parent.height
                            radius: parent.radius
                            color: Tokens.primary
                        }
                    }
                }

                Row {
                    width: parent.width
                    spacing: Tokens.spacingMedium
                    DialogActionButton {
                        objectName: "sherpaDialogLater"
                        width: (parent.width - parent.spacing) / 2
                        label: root.dialog.laterText
                        dark: root.dark
                        primary: false
                        // A text button beside the filled download button.
                        flat: true
                        enabled: !root.dialog.busy
                        opacity: enabled ? 1 : 0.5
                        onTapped: root.dialog.later()
                    }
                    DialogActionButton {
                        objectName: "sherpaDialogDownload"
                        width: (parent.width - parent.spacing) / 2
                        label: root.dialog.downloadText
                        dark: root.dark
                        primary: true
                        enabled: !root.dialog.busy
                        opacity: enabled ? 1 : 0.5
                        onTapped: root.dialog.download()
                    }
                }
            }
        }
    }
}
