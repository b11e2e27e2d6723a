pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.TextCheck
import Zorkamo.EpubReader

// "语法分析": the passage checked by the sheet's own text-check controller, then the text-check
// page's six result cards; a loading animation while the check runs. The check starts once, when
// the sheet has opened.
EpubReaderSheet {
    id: root

    required property EpubReaderViewController controller
    property string text: ""
    property TextCheckController checker: null

    function show(passage: string) {
        root.text = passage;
        root.checker = EpubReaderLanguageSheets.openTextCheck();
        // Each passage's result opens at rest at its top, not where the last one was scrolled to.
        checkBody.cancelFlick();
        checkBody.contentY = checkBody.originY;
        root.open();
    }

    objectName: "textCheckSheet"
    title: "语法分析"
    icon: "auto_awesome"
    heightShare: 0.9
    onOpened: EpubReaderLanguageSheets.startTextCheck(root.checker, root.text)
    // The close button also drops the selection; a tap beside the sheet or a drag leaves it.
    onCloseTapped: root.controller.clearSelection()
    onClosed: {
        root.checker = null;
        EpubReaderLanguageSheets.closeTextCheck();
    }

    LoadingAnimation {
        anchors.centerIn: parent
        size: 2
        visible: root.checker !== null && root.checker.isChecking && !root.checker.showsResult
    }
    Flickable {
        id: checkBody
        objectName: "textCheckBody"
        anchors.fill: parent
        visible: root.checker !== null && root.checker.showsResult
        // The last card keeps its gap below it, as every card does.
        contentHeight: body.implicitHeight + Tokens.spacingXXLarge
        clip: true
        ColumnLayout {
            id: body
            width: parent.width
            spacing: Tokens.spacingXXLarge
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: passage.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusMedium
                border.width: Tokens.borderWidth
                border.color: Tokens.border
                color: "transparent"
                Text {
                    id: passage
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge
                    width: parent.width - 2 * Tokens.spacingLarge
                    text: root.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeBody
                    lineHeight: 1.5
                }
            }
            LayoutRepeater {
                model: root.checker !== null && root.checker.showsResult ? 1 : 0
                delegate: TextCheckResultCards {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingXXLarge
                    controller: root.checker
                }
            }
        }
    }
}
