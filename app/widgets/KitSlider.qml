import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// A slider in the kit's look: a rounded track tinted with its tone (the primary colour unless
// set), filled with it up to the value, and a white round handle, ringed in it unless a page asks
// for a plain one. A disabled slider is faded.
Slider {
    id: root

    property color tone: Tokens.primary
    // The track's thickness, the colour of its part beyond the value, and the handle's radius.
    property real trackHeight: 6
    property color trackColor: Tokens.alpha(root.tone, 0.18)
    property real handleRadius: 10
    // The handle's face; white unless a page fills it with the tone. Its ring in the tone, 0 for a
    // plain face.
    property color handleColor: "white"
    property real handleBorderWidth: 2
    // Shown in a bubble over the handle while it is dragged; none when empty.
    property string valueLabel: ""

    implicitHeight: 32
    opacity: root.enabled ? 1 : 0.45

    background: Rectangle {
        x: root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        width: root.availableWidth
        height: root.trackHeight
        radius: height / 2
        color: root.trackColor
        Rectangle {
            objectName: "kitSliderFill"
            width: root.visualPosition * parent.width
            height: parent.height
            radius: parent.radius
            color: root.tone
        }
    }
    handle: Rectangle {
        x: root.leftPadding + root.visualPosition * (root.availableWidth - width)
        y: root.topPadding + (root.availableHeight - height) / 2
        width: 2 * root.handleRadius
        height: width
        radius: width / 2
        color: root.handleColor
        border.width: root.handleBorderWidth
        border.color: root.tone
        scale: root.pressed ? 1.1 : 1
        Text {
            objectName: "kitSliderValueLabel"
            visible: root.pressed && root.valueLabel.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: Tokens.spacingTiny
            leftPadding: Tokens.spacingSmall
            rightPadding: Tokens.spacingSmall
            topPadding: Tokens.spacingTiny
            bottomPadding: Tokens.spacingTiny
            text: root.valueLabel
            textFormat: Text.PlainText
            color: "white"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeCaption
            font.weight: Font.DemiBold
            // The bubble, drawn under the text.
            Rectangle {
                z: -1
                anchors.fill: parent
                radius: height / 2
                color: root.tone
            }
        }
    }
}
