import QtQuick
import Zorkamo.Widgets

// A tappable word of the morphology view: underlined, in the primary colour, on a light tint;
// with `selectable` its text can also be selected.
Rectangle {
    id: root

    required property string text
    property bool selectable: false

    signal tapped(string text)

    // The size the card gives its words; the window's text scale enlarges both texts from it.
    readonly property int wordPixelSize: Tokens.fontSizeSmall

    // The widest the chip may be: the row of words it stands in. A word longer than that (a long
    // noun on a narrow phone at a large text size) breaks into lines inside the chip rather than
    // running past the card.
    property real maximumWidth: parent ? parent.width : Infinity

    implicitWidth: Math.min(label.implicitWidth, Math.max(0, root.maximumWidth))
    implicitHeight: label.implicitHeight
    radius: Tokens.radiusSmall
    color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.08)

    // The underline: the word drawn underlined at 40 % under the word itself, so that the line
    // shows at 40 % and the letters in the full colour. It takes the word's size before the text
    // scale, not the scaled one, which the scale would enlarge a second time.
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
        font.pixelSize: root.wordPixelSize
        font.underline: true
        wrapMode: Text.Wrap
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
        wrapMode: TextEdit.Wrap
        readOnly: true
        selectByMouse: root.selectable
        activeFocusOnPress: root.selectable
        color: Tokens.primary
        font.family: Tokens.fontFamily
        font.pixelSize: root.wordPixelSize
        TapHandler {
            onTapped: root.tapped(root.text)
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
