import QtQuick
import Zorkamo.Widgets

// A tappable word of the morphology view: underlined, in the primary colour, on a light tint;
// with `selectable` its text can also be selected.
Rectangle {
    id: root

    required property string text
    property bool selectable: false

    signal tapped(string text)

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    radius: Tokens.radiusSmall
    color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.08)

    // The underline: the word drawn underlined at 40 % under the word itself, so that the line
    // shows at 40 % and the letters in the full colour.
    Text {
        anchors.fill: label
        leftPadding: label.leftPadding
        rightPadding: label.rightPadding
        topPadding: label.topPadding
        bottomPadding: label.bottomPadding
        textFormat: Text.PlainText
        text: root.text
        color: Tokens.alpha(Tokens.primary, 0.4)
        font.family: label.font.family
        font.pixelSize: label.font.pixelSize
        font.underline: true
    }
    // The whole chip is the text (padded), so that one handler takes every tap on it.
    TextEdit {
        id: label
        objectName: "morphologyChipText"
        anchors.fill: parent
        leftPadding: Tokens.spacingMedium
        rightPadding: Tokens.spacingMedium
        topPadding: Tokens.spacingSmall
        bottomPadding: Tokens.spacingSmall
        textFormat: TextEdit.PlainText
        text: root.text
        readOnly: true
        selectByMouse: root.selectable
        activeFocusOnPress: root.selectable
        color: Tokens.primary
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeSmall
        TapHandler {
            onTapped: root.tapped(root.text)
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
