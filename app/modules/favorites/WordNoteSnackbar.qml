import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// A message at the bottom of the window, over sheets and dialogs: a title and a message in white
// on the colour it is given, for three seconds.
Popup {
    id: root
    objectName: "wordNoteSnackbar"

    property string title
    property string message
    property color tone: Tokens.alpha(Tokens.error, 230 / 255)

    function show(title: string, message: string, tone: color) {
        root.title = title
        root.message = message
        root.tone = tone
        root.open()
        hideTimer.restart()
    }

    parent: Overlay.overlay
    z: 1000
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    width: parent ? parent.width - 2 * Tokens.spacingLarge : 360
    x: Tokens.spacingLarge
    y: parent ? parent.height - root.height - Tokens.spacingLarge : 0
    padding: Tokens.spacingMedium
    background: Rectangle {
        radius: Tokens.radiusMedium
        color: root.tone
    }

    Timer {
        id: hideTimer
        interval: Tokens.durationSnackbar
        onTriggered: root.close()
    }

    contentItem: Column {
        spacing: Tokens.spacingTiny
        Text {
            objectName: "snackbarTitle"
            width: parent.width
            text: root.title
            font.pixelSize: Tokens.fontSizeBody
            font.bold: true
            font.family: Tokens.fontFamily
            color: "white"
        }
        Text {
            objectName: "snackbarMessage"
            width: parent.width
            text: root.message
            wrapMode: Text.Wrap
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
            color: "white"
        }
    }
}
