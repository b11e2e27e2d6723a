pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.EpubReader

// The reader's own selection menu, in place of the toolkit's: a row of the entries the reader
// gives for the selection (复制, 查词, 语法分析, 翻译, 朗读 or 停止朗读, 跟读, 笔记), below the
// selection's end. Every entry closes the menu as its action starts.
Popup {
    id: root

    required property EpubReaderViewController controller
    required property string selection

    function openAt(rect: rect) {
        const host = root.parent;
        const width = root.implicitWidth;
        root.x = Math.max(0, Math.min(rect.x - width / 2, (host ? host.width : width) - width));
        root.y = rect.y + rect.height + Tokens.spacingSmall;
        root.open();
    }

    padding: Tokens.spacingTiny
    closePolicy: Popup.CloseOnEscape
    background: Rectangle {
        radius: Tokens.radiusMedium
        color: Tokens.dark ? Tokens.card : Tokens.text
    }

    Row {
        spacing: Tokens.spacingTiny
        Repeater {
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
                    root.close();
                    root.controller.runMenuEntry(entry.modelData.key, root.selection);
                }
            }
        }
    }
}
