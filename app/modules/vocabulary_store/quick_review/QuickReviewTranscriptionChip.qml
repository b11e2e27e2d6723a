import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// The word's transcription in a small chip, in the monospace face that has the IPA letters. A
// transcription wider than the card breaks into centred lines inside the chip: a chip of fixed
// width wider than its column would widen the column and push the whole card's content out.
Rectangle {
    id: root

    required property string pronunciation

    implicitWidth: label.implicitWidth + 2 * Tokens.spacingMedium
    implicitHeight: shown.implicitHeight + Tokens.spacingSmall
    Layout.maximumWidth: parent ? parent.width : implicitWidth
    Layout.fillWidth: implicitWidth > Layout.maximumWidth
    radius: Tokens.radiusSmall
    color: Tokens.alpha(Tokens.primary, 0.08)

    // The transcription on one line, for the width the chip asks for.
    Text {
        id: label
        visible: false
        text: root.pronunciation
        textFormat: Text.PlainText
        font: shown.font
    }
    Text {
        id: shown
        objectName: "transcriptionText"
        anchors.centerIn: parent
        width: Math.min(label.implicitWidth, root.width - 2 * Tokens.spacingMedium)
        text: root.pronunciation
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        font.family: Tokens.transcriptionFontFamily
        font.pixelSize: Tokens.fontSizeSmall
        color: Tokens.secondaryText
    }
}
