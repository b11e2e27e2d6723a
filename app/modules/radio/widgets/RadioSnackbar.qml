import QtQuick
import Zorkamo.Widgets

// A message at the bottom of a radio page for `durationMs`: a title, a message and, when given, a
// Material icon before them.
Rectangle {
    id: root

    property string title: ""
    property string message: ""
    property string icon: ""
    property color textColor: Tokens.card
    property int durationMs: 3000

    function show(title: string, message: string) {
        root.title = title
        root.message = message
        root.visible = true
        hideTimer.restart()
    }

    objectName: "radioSnackbar"
    visible: false
    z: 10
    height: row.implicitHeight + Tokens.spacingMedium * 2
    radius: Tokens.radiusMedium
    color: Tokens.alpha(Tokens.text, 0.85)

    Row {
        id: row
        anchors.fill: parent
        anchors.margins: Tokens.spacingMedium
        spacing: Tokens.spacingSmall
        Text {
            visible: root.icon.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: root.icon
            color: root.textColor
            font.family: "Material Icons"
            font.pixelSize: Tokens.iconSizeMedium
        }
        Column {
            width: row.width - (root.icon.length > 0 ? Tokens.iconSizeMedium + row.spacing : 0)
            Text {
                text: root.title
                color: root.textColor
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
            Text {
                objectName: "radioSnackbarMessage"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.message
                color: root.textColor
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }
    }
    Timer {
        id: hideTimer
        interval: root.durationMs
        onTriggered: root.visible = false
    }
}
