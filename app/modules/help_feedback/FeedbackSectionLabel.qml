import QtQuick
import Zorkamo.Widgets
import Zorkamo.HelpFeedback

// A section label of the feedback pages: a small bar in `tone` before the text, and an optional
// red required mark after it.
Row {
    id: root

    required property string text
    property bool mandatory: false
    property color tone: Tokens.primary

    spacing: Tokens.spacingSmall
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 4
        height: label.implicitHeight * 0.8
        radius: Tokens.radiusTiny
        color: root.tone
    }
    Text {
        id: label
        text: root.text
        textFormat: Text.PlainText
        color: Tokens.text
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeMedium
        font.weight: Font.DemiBold
    }
    Text {
        visible: root.mandatory
        text: " *"
        textFormat: Text.PlainText
        color: HelpStyle.required
        font.pixelSize: Tokens.fontSizeMedium
    }
}
