pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// One word as a tappable label, centred in a small transparent box (4 left and right, 2 above
// and below). The word is shown as written; `tapped` hands it on without stress marks.
Item {
    id: root

    required property string word
    property font font: Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeBody })
    // "transparent" stands for a style without a colour.
    property color color: "transparent"
    property bool highlight: false
    property bool underline: false
    // A text longer than the box breaks into centred lines, each underlined, instead of being cut
    // (false: one line, cut with an ellipsis).
    property bool wrap: true
    // Above 0: a single word wider than the box stays on one line, drawn smaller down to this
    // size, instead of breaking in the middle (a phrase still wraps at its spaces, a Chinese
    // text between its characters).
    property real minimumPixelSize: 0
    readonly property bool shrinks: root.minimumPixelSize > 0 && !/[\s\u2E80-\u9FFF\uFF00-\uFFEF]/.test(root.word)
    readonly property bool wraps: root.wrap && !root.shrinks

    signal tapped(string word)

    readonly property bool hasStyleColor: root.color.a > 0
    readonly property color wordColor: root.highlight ? Tokens.primary
                                                      : root.hasStyleColor ? root.color
                                                                           : (Tokens.dark ? "white" : Tokens.alpha("black", 0.87))
    readonly property color underlineColor: root.highlight ? Tokens.primary
                                                           : root.hasStyleColor ? root.color : Tokens.materialNeutral
    // The underlines are painted a hair short of opaque. Qt Quick's software renderer lets an
    // opaque rectangle keep only the whole pixels it covers from what lies below, and paints it
    // again only when it changes itself: a 1 px line at a fractional height covers none, so when
    // the card below is painted again (it grows by the word's second line, the theme changes) the
    // line is painted over and never comes back. A blended one is painted again over the card.
    readonly property color underlinePaint: Qt.rgba(root.underlineColor.r, root.underlineColor.g, root.underlineColor.b,
                                                    Math.min(root.underlineColor.a, 254 / 255))

    implicitWidth: oneLine.implicitWidth + 8
    // A shrunk word is as high as the size it is drawn at, not as the size it was given.
    implicitHeight: (root.shrinks ? label.contentHeight : label.implicitHeight) + 4

    Text {
        id: label
        objectName: "clickableWordLabel"
        anchors.centerIn: parent
        width: Math.min(oneLine.implicitWidth, root.width - 8)
        text: root.word
        font.family: WordWidgetRules.hasCyrillic(root.word) ? WordWidgetRules.russianFont(root.font).family : root.font.family
        font.pixelSize: root.font.pixelSize > 0 ? root.font.pixelSize : Tokens.fontSizeBody
        font.weight: root.font.weight
        font.italic: root.font.italic
        font.letterSpacing: root.font.letterSpacing
        color: root.wordColor
        horizontalAlignment: Text.AlignHCenter
        wrapMode: root.wraps ? Text.Wrap : Text.NoWrap
        elide: root.wrap ? Text.ElideNone : Text.ElideRight
        fontSizeMode: root.shrinks ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: root.shrinks ? root.minimumPixelSize : 0
        // Each line's top and the width its glyphs take, as laid out.
        property var lines: []

        // The word's width on one line: the box asks for it, and a narrower box breaks the word
        // into lines. Measured apart from the shown text, whose own implicit width follows its
        // wrapping. Inside the label, whose font it takes: the app's text scale, which enlarges
        // the label's font, then leaves this one as it is instead of enlarging it once more.
        Text {
            id: oneLine
            visible: false
            text: root.word
            font: label.font
        }
    }
    // Only a wrapping word listens to the layout's lines (a listener slows every layout down).
    Connections {
        target: root.wraps ? label : null
        function onLineLaidOut(line) {
            const lines = line.number === 0 ? [] : label.lines.slice(0, line.number)
            lines.push({ y: line.y, width: line.implicitWidth })
            label.lines = lines
        }
    }
    Rectangle {
        objectName: "clickableWordUnderline"
        visible: root.underline && !root.wraps
        // A shrunk word's glyphs are narrower than its box: the line keeps under them.
        x: label.x + (label.width - width) / 2
        y: label.y + label.baselineOffset + 2
        width: root.shrinks ? Math.min(label.contentWidth, label.width) : label.width
        height: 1
        color: root.underlinePaint
    }
    // Wrapped: one underline under every line, as wide as its text.
    Repeater {
        model: root.underline && root.wraps ? label.lines : []
        delegate: Rectangle {
            required property var modelData
            objectName: "clickableWordLineUnderline"
            x: label.x + (label.width - width) / 2
            y: label.y + modelData.y + label.baselineOffset + 2
            width: Math.min(modelData.width, label.width)
            height: 1
            color: root.underlinePaint
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped(WordWidgetRules.tapped("ClickableWord", root.word))
    }
}
