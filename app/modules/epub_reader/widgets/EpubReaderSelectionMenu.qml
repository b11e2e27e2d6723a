pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.EpubReader

// The reader's own selection menu, in place of the toolkit's: a row of the entries the reader
// gives for the selection (复制, 查词, 语法分析, 翻译, 朗读 or 停止朗读, 跟读, 笔记), centred over
// the selection's first line, or under its last line when the window has no room above. A row
// wider than the page wraps onto a second line, so every entry stays on the page and in reach.
// Every entry closes the menu once its action has started.
Popup {
    id: root

    required property EpubReaderViewController controller
    required property string selection

    // The rectangles of the selection's first and last characters, in the coordinates of the
    // menu's parent. The place follows the menu's size, which its entries give once laid out.
    property rect first
    property rect last
    readonly property bool oneLine: Math.abs(root.first.y - root.last.y) < 1
    readonly property real above: root.first.y - Tokens.spacingSmall - root.height
    readonly property bool roomAbove: root.parent !== null && root.parent.mapToItem(null, 0, root.above).y >= 0

    function openAt(first: rect, last: rect) {
        root.first = first;
        root.last = last;
        root.open();
    }

    x: {
        const host = root.parent;
        const middle = root.oneLine ? (root.first.x + root.last.x) / 2 : (host ? host.width / 2 : root.first.x);
        return Math.max(0, Math.min(middle - root.width / 2, (host ? host.width : root.width) - root.width));
    }
    y: root.roomAbove ? root.above : root.last.y + root.last.height + Tokens.spacingSmall
    padding: Tokens.spacingTiny
    closePolicy: Popup.CloseOnEscape
    background: Rectangle {
        radius: Tokens.radiusMedium
        color: Tokens.dark ? Tokens.card : Tokens.text
    }

    contentWidth: entries.width
    contentHeight: entries.implicitHeight

    Flow {
        id: entries
        objectName: "selectionMenuEntries"
        // The entries side by side, as wide as the page lets them be.
        readonly property real rowWidth: {
            let width = 0;
            let count = 0;
            for (let i = 0; i < entries.children.length; ++i) {
                const child = entries.children[i];
                if (child === entryRepeater || !child.visible)
                    continue;
                width += child.implicitWidth;
                ++count;
            }
            return width + Math.max(0, count - 1) * entries.spacing;
        }
        readonly property real room: root.parent ? root.parent.width - root.leftPadding - root.rightPadding : Infinity
        width: Math.min(entries.rowWidth, entries.room)
        spacing: Tokens.spacingTiny
        Repeater {
            id: entryRepeater
            model: root.opened && root.selection.length > 0
                   ? root.controller.selectionMenu(root.selection, root.controller.isSpeaking) : []
            delegate: KitButton {
                id: entry
                required property var modelData
                objectName: "menu_" + entry.modelData.key
                kind: "text"
                tone: Tokens.dark ? Tokens.text : Tokens.card
                leftPadding: Tokens.spacingMedium
                rightPadding: Tokens.spacingMedium
                text: entry.modelData.label
                font.pixelSize: Tokens.fontSizeSmall
                font.weight: Font.Normal
                onClicked: {
                    const key = entry.modelData.key;
                    root.controller.runMenuEntry(key, root.selection);
                    root.close();
                }
            }
        }
    }
}
