import QtQuick
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// A small rounded tag in one tone under a result.
Rectangle {
    id: root

    required property string text
    required property color tone
    property bool russian: false

    implicitWidth: label.implicitWidth + 2 * Tokens.spacingSmall
    implicitHeight: label.implicitHeight + Tokens.spacingTiny
    radius: Tokens.radiusTiny
    color: Tokens.alpha(root.tone, 0.12)

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        color: root.tone
        font.pixelSize: Tokens.fontSizeCaption
        font.family: root.russian ? WordWidgetRules.russianFontFamily : Tokens.fontFamily
    }
}
