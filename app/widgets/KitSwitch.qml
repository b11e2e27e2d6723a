import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// An on/off switch in the kit's look: a pill track in the primary colour when on, a white knob
// that slides across. The label, when given, stands to the left of the track.
Switch {
    id: root

    property color tone: Tokens.primary
    // The track and the knob while on: the solid tone under a white knob unless a page asks otherwise.
    property color checkedTrackColor: root.tone
    property color checkedKnobColor: "white"

    // Wide enough for the track even without a label, so a row never pushes it out of its box.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding,
                            implicitIndicatorWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    font.family: Tokens.fontFamily
    font.pixelSize: Tokens.fontSizeBody
    opacity: root.enabled ? 1 : 0.45
    spacing: Tokens.spacingMedium

    indicator: Rectangle {
        objectName: "kitSwitchTrack"
        implicitWidth: 44
        implicitHeight: 24
        x: root.text.length > 0 ? root.width - width - root.rightPadding : root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        radius: height / 2
        color: root.checked ? root.checkedTrackColor : Tokens.alpha(Tokens.secondaryText, 0.3)

        Rectangle {
            x: root.checked ? parent.width - width - 3 : 3
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            radius: height / 2
            color: root.checked ? root.checkedKnobColor : "white"
            Behavior on x {
                enabled: Motion.allowed
                NumberAnimation { duration: Tokens.durationFast; easing.type: Easing.OutCubic }
            }
        }
    }
    contentItem: Text {
        leftPadding: 0
        rightPadding: root.text.length > 0 ? root.indicator.width + root.spacing : 0
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: Tokens.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
