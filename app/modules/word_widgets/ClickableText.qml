pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// A text whose words are tappable, underlined spans: Russian words (in the primary colour) or,
// with `isRussian` false, Chinese words. A tap hands the word on through `wordTapped`, without
// its stress marks; what happens then is the page's choice (usually WordQueryOpener.open).
// With `dottedUnderline` the words are underlined by a dotted line drawn under each word (rich
// text draws only solid underlines) and the lines are `lineHeight` times the font's height.
// With `articleWords` the words are those of the article rule (Latin letters, digits and the whole
// Cyrillic block; see ClickableText), drawn in `wordTint` when one is set, and with
// `dottedUnderline` word number `highlightedWord` is marked (the word being read aloud).
Item {
    id: root

    required property string text
    property bool isRussian: true
    property bool articleWords: false
    // "transparent": the words take the usual colour (the primary colour for Russian words).
    property color wordTint: "transparent"
    property int highlightedWord: -1
    property color highlightColor: Tokens.primary
    property real underlineOpacity: 1
    property font font: Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeBody })
    // "transparent" stands for a style without a colour.
    property color color: "transparent"
    property int horizontalAlignment: Text.AlignLeft
    property int wrapMode: Text.Wrap
    property bool dottedUnderline: false
    // With `dottedUnderline`: the drawn line is solid instead of dotted.
    property bool solidUnderline: false
    // With `dottedUnderline`: a CSS weight (600: semi-bold) for the words alone; 0 leaves them in
    // the font's weight.
    property int wordWeight: 0
    // Proportional: 1.6 makes each line 1.6 times as high as the font's line.
    property real lineHeight: 1
    readonly property int wordCount: root.words.length

    signal wordTapped(string word)

    readonly property int rule: root.articleWords ? 2 : (root.isRussian ? 0 : 1)
    readonly property var words: WordWidgetRules.ruleWords(root.text, root.rule)
    // Where each word stands in the text; found once a text, not on every layout change.
    readonly property var wordRanges: root.dottedUnderline ? WordWidgetRules.ruleWordRanges(root.text, root.rule) : []
    readonly property bool hasStyleColor: root.color.a > 0
    readonly property color textColor: root.hasStyleColor ? root.color
                                                          : (Tokens.dark ? "white" : Tokens.alpha("black", 0.87))
    readonly property bool hasWordTint: root.wordTint.a > 0
    readonly property color wordColor: root.hasWordTint ? root.wordTint : (root.isRussian ? Tokens.primary : root.textColor)
    readonly property color underlineColor: root.hasWordTint ? root.wordTint
                                            : (root.isRussian ? Tokens.primary : (root.hasStyleColor ? root.color : Tokens.materialNeutral))
    readonly property string richText: root.dottedUnderline
                                       ? WordWidgetRules.ruleLinkText(root.text, root.rule, root.wordColor, root.lineHeight,
                                                                      root.highlightedWord, root.highlightColor,
                                                                      Tokens.alpha(root.highlightColor, 0.15),
                                                                      root.wordWeight)
                                       : WordWidgetRules.ruleRichText(root.text, root.rule, root.wordColor, root.underlineColor)
    readonly property Item label: root.dottedUnderline ? dottedLabel : label

    readonly property string labelFamily: root.isRussian || root.articleWords ? WordWidgetRules.russianFont(root.font).family
                                                                              : root.font.family

    implicitWidth: root.label.implicitWidth
    implicitHeight: root.label.implicitHeight

    function tap(link: string) {
        const index = parseInt(link);
        if (index >= 0 && index < root.words.length)
            root.wordTapped(WordWidgetRules.tapped("ClickableText", root.words[index]));
    }

    // One dotted segment under each word, from the document's cursor rectangles; a word the
    // wrap cuts gets one on each of its lines.
    function underlineSegments(): var {
        if (!root.dottedUnderline)
            return []
        void (dottedLabel.width + dottedLabel.contentWidth + dottedLabel.contentHeight)
        // Until the document holds the new text, its positions belong to the old one.
        const length = dottedLabel.length
        const ranges = root.wordRanges
        if (ranges.length > 0 && ranges[ranges.length - 1][1] > length)
            return []
        const below = metrics.ascent + Math.max(1, metrics.descent / 2)
        const segments = []
        for (let i = 0; i < ranges.length; ++i) {
            const from = dottedLabel.positionToRectangle(ranges[i][0])
            const to = dottedLabel.positionToRectangle(ranges[i][1])
            if (Math.abs(from.y - to.y) < 1) {
                segments.push([Qt.point(from.x, from.y + below), Qt.point(to.x, from.y + below)])
            } else {
                segments.push([Qt.point(from.x, from.y + below), Qt.point(dottedLabel.width, from.y + below)])
                segments.push([Qt.point(0, to.y + below), Qt.point(to.x, to.y + below)])
            }
        }
        return segments
    }

    Text {
        id: label
        objectName: "clickableTextLabel"
        visible: !root.dottedUnderline
        width: root.width > 0 ? root.width : implicitWidth
        text: root.dottedUnderline ? "" : (root.richText.length > 0 ? root.richText : root.text)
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
        lineHeightMode: Text.ProportionalHeight
        lineHeight: root.lineHeight
        onLinkActivated: link => root.tap(link)

        HoverHandler {
            cursorShape: label.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }

    TextEdit {
        id: dottedLabel
        objectName: "clickableTextDottedLabel"
        visible: root.dottedUnderline
        width: root.width > 0 ? root.width : implicitWidth
        text: !root.dottedUnderline ? "" : (root.richText.length > 0 ? root.richText : root.text)
        textFormat: root.richText.length > 0 ? TextEdit.RichText : TextEdit.PlainText
        readOnly: true
        selectByMouse: false
        activeFocusOnPress: false
        font.family: root.labelFamily
        // The page's size, as the plain label takes it: the label's own font is already scaled by
        // the window's text scale, which scales this one too.
        font.pixelSize: root.font.pixelSize > 0 ? root.font.pixelSize : Tokens.fontSizeBody
        font.weight: root.font.weight
        font.italic: root.font.italic
        font.letterSpacing: root.font.letterSpacing
        color: root.textColor
        horizontalAlignment: root.horizontalAlignment
        wrapMode: root.wrapMode === Text.NoWrap ? TextEdit.NoWrap : TextEdit.Wrap
        onLinkActivated: link => root.tap(link)

        HoverHandler {
            cursorShape: dottedLabel.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }

    FontMetrics {
        id: metrics
        font: dottedLabel.font
    }

    // Made anew each time this item enters a window: see KitIcon.qml.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            id: underlines
            objectName: "clickableTextUnderlines"
            anchors.fill: dottedLabel
            visible: root.dottedUnderline
            readonly property var segments: root.underlineSegments()
            ShapeClipping {}
            ShapePath {
                strokeColor: Tokens.alpha(root.underlineColor, root.underlineOpacity)
                strokeWidth: 1
                fillColor: "transparent"
                strokeStyle: root.solidUnderline ? ShapePath.SolidLine : ShapePath.DashLine
                dashPattern: [1, 2]
                capStyle: ShapePath.FlatCap
                PathMultiline { paths: underlines.segments }
            }
        }
    }
}
