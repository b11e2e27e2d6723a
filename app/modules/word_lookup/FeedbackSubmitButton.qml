import QtQuick
import Zorkamo.Widgets

// The full-width submit button of a feedback sheet: the accent colour while it can be pressed,
// grey otherwise, a small white spinner in place of its label while a submission runs.
Rectangle {
    id: root

    property string label
    property color accent: Tokens.primary
    property bool busy: false
    property bool active: true
    signal pressed

    implicitHeight: Tokens.buttonHeight
    radius: Tokens.radiusMedium
    color: root.active && !root.busy ? root.accent : Tokens.materialNeutralLight

    Text {
        anchors.centerIn: parent
        visible: !root.busy
        text: root.label
        font.pixelSize: Tokens.fontSizeBody
        font.weight: Font.DemiBold
        font.family: Tokens.fontFamily
        color: "white"
    }
    // The kit's ring in white: the style's busy indicator is a dark speck on the button.
    ProgressRing {
        objectName: "submitSpinner"
        anchors.centerIn: parent
        visible: root.busy
        width: 20
        height: 20
        color: "white"
    }
    TapHandler {
        enabled: root.active && !root.busy
        onTapped: root.pressed()
    }
}
