pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordLookup

// The gerunds of a Russian verb by aspect: a card of lines ("完成体: …", colloquial forms in a
// smaller tail) or, `compact`, short serif texts that flow and wrap. Takes no space while loading,
// without gerunds or after a failure. A `wrapper` component, when given, is made with the
// properties `content` (the built lines, handed over as its child) and `isDark`, and shown in
// their place.
Item {
    id: root
    objectName: "gerundDisplayWidget"

    required property string verb
    // The word's part of speech when the page has it; without it the word's form decides whether
    // it is a verb.
    property string partOfSpeech: ""
    property bool compact: false
    property Component wrapper: null
    readonly property alias gerunds: gerunds
    readonly property bool showsContent: gerunds.showsContent
    readonly property Item content: root.compact ? compactContent : cardContent

    readonly property Item shownItem: frame.item ? frame.item as Item : root.content

    // The compact texts side by side on one row: a view placed without a width of its own
    // (centred in a layout) takes that much, or its layout's width when less, and wraps inside it.
    readonly property real compactRowWidth: {
        let total = 0
        for (let i = 0; i < compactTexts.count; ++i) {
            const text = compactTexts.itemAt(i)
            if (text)
                total += (i > 0 ? compactContent.spacing : 0) + text.implicitWidth
        }
        return Math.ceil(total)
    }
    implicitWidth: !root.showsContent ? 0
                   : frame.item || !root.compact ? root.shownItem.implicitWidth : root.compactRowWidth
    implicitHeight: root.showsContent ? root.shownItem.implicitHeight : 0
    visible: root.showsContent

    // The forms come from the service: shown as text, never as markup.
    function escaped(text: string): string {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    GerundDisplayWidgetState {
        id: gerunds
        verb: root.verb
        partOfSpeech: root.partOfSpeech
    }

    // A positioner, not a layout: its lines are dropped and made for every verb, and Qt 6.4's
    // layouts go on arranging a dropped delegate until their next polish, writing the geometry of
    // one already deleted into freed memory.
    Column {
        id: cardContent
        objectName: "gerundCard"
        width: root.width
        visible: !root.compact
        Repeater {
            model: gerunds.cardLines
            delegate: Text {
                id: line
                required property string label
                required property string main
                required property string tail
                objectName: "gerundLine"
                width: cardContent.width
                // Rich text: the styled subset ignores a span's size and colour, which the tail needs.
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                lineHeight: 1.4
                // 4 below every line, the last one too.
                bottomPadding: 4
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                color: Tokens.primary
                text: "<span style=\"font-weight:600\">" + root.escaped(line.label) + ": </span>" + root.escaped(line.main)
                      + (line.tail === "" ? ""
                         // A size inside the markup is not scaled with the item's font: it
                         // follows the learner's text size here.
                         : "<span style=\"font-size:" + Math.round(Tokens.fontSizeLabel * Tokens.fontScale) + "px; color:"
                           + Tokens.alpha(Tokens.primary, 0.85) + "\">" + root.escaped(line.tail) + "</span>")
            }
        }
    }
    Flow {
        id: compactContent
        objectName: "gerundCompact"
        width: root.width
        visible: root.compact
        topPadding: 8
        // 4 between rows; with each text's right padding, 8 between texts of a row.
        spacing: 4
        Repeater {
            id: compactTexts
            model: gerunds.compactTexts
            delegate: Text {
                required property string modelData
                objectName: "gerundCompactText"
                // A group wider than the view wraps inside it.
                width: Math.min(implicitWidth, compactContent.width)
                wrapMode: Text.Wrap
                rightPadding: 4
                textFormat: Text.PlainText
                text: modelData
                font.pixelSize: Tokens.fontSizeLabel
                font.weight: Font.Medium
                font.family: "serif"
                color: Tokens.primary
            }
        }
    }
    Loader {
        id: frame
        width: root.width
        active: root.wrapper !== null && root.showsContent
        sourceComponent: root.wrapper
        onLoaded: {
            const shown = frame.item
            // The frame follows the theme while it shows.
            shown["isDark"] = Qt.binding(() => Tokens.dark)
            shown["content"] = root.content
            root.content.parent = shown
        }
    }
}
