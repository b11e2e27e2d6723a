import QtQuick
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// A text whose words are tappable, underlined spans: Russian words (in the primary colour) or,
// with `isRussian` false, Chinese words. A tap hands the word on through `wordTapped`, without
// its stress marks; what happens then is the page's choice (usually WordQueryOpener.open).
Item {
    id: root

    required property string text
    property bool isRussian: true
    property font font: Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeBody })
    // "transparent" stands for a style without a colour.
    property color color: "transparent"
    property int horizontalAlignment: Text.AlignLeft
    property int wrapMode: Text.Wrap
    readonly property int wordCount: root.words.length

    signal wordTapped(string word)

    readonly property var words: WordWidgetRules.words(root.text, root.isRussian)
    readonly property bool hasStyleColor: root.color.a > 0
    readonly property color textColor: root.hasStyleColor ? root.color
                                                          : (Tokens.dark ? "white" : Qt.rgba(0, 0, 0, 0.87))
    readonly property color wordColor: root.isRussian ? Tokens.primary : root.textColor
    readonly property color underlineColor: root.isRussian ? Tokens.primary : (root.hasStyleColor ? root.color : "grey")
    readonly property string richText: WordWidgetRules.richText(root.text, root.isRussian, root.wordColor,
                                                                root.underlineColor)

    readonly property string labelFamily: root.isRussian ? WordWidgetRules.russianFont(root.font).family : root.font.family

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        objectName: "clickableTextLabel"
        width: root.width > 0 ? root.width : implicitWidth
        text: root.richText.length > 0 ? root.richText : root.text
        textFormat: root.richText.length > 0 ? Text.RichText : Text.PlainText
        // Set part by part: a whole font handed over after the text is laid out leaves the stress
        // marks where the old face put them.
        font.family: root.labelFamily
        font.pixelSize: root.font.pixelSize > 0 ? root.font.pixelSize : Tokens.fontSizeBody
        font.weight: root.font.weight
        font.italic: root.font.italic
        font.letterSpacing: root.font.letterSpacing
        color: root.textColor
        linkColor: root.wordColor
        horizontalAlignment: root.horizontalAlignment
        wrapMode: root.wrapMode
        onLinkActivated: link => {
            const index = parseInt(link);
            if (index >= 0 && index < root.words.length)
                root.wordTapped(WordWidgetRules.tapped("ClickableText", root.words[index]));
        }

        HoverHandler {
            cursorShape: label.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
