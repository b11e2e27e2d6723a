import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.EpubReader

// One page: inside the page margin, the chapter title on the book's first page, the page text in
// the body style the layout measured with, and, while the bars are hidden, the page number. The
// text is a read-only TextEdit over the page's plain text (line breaks shown as line separators,
// one unit each, so its offsets are the page's); the notes and the read-aloud are character
// formats on its document. A selection is reported to the reader and, once it rests, gets the
// reader's own menu.
Item {
    id: root

    required property EpubReaderViewController controller
    required property int pageIndex

    readonly property bool titled: root.controller.pageHasTitle(root.pageIndex)
    readonly property real textWidth: root.width - 2 * root.controller.pagePadding
    readonly property string pageText: root.controller.pageText(root.pageIndex)
    // The selection as plain text (empty without one).
    property string selection: ""

    // True while the page reports its own selection: a selection the reader drops then (one of
    // paragraph indents only) stays drawn while the drag goes on.
    property bool reporting: false

    function selectionMoved() {
        root.reporting = true;
        root.controller.pageSelectionChanged(root.pageIndex, body.selectionStart, body.selectionEnd);
        root.reporting = false;
        selectionRest.restart();
    }

    // A tap at a point of the window: a note under it takes it, and with `words` a Russian word.
    function tapAt(scenePoint: point, words: bool): bool {
        const local = body.mapFromItem(null, scenePoint.x, scenePoint.y);
        if (local.x < 0 || local.y < 0 || local.x > body.width || local.y > body.contentHeight)
            return false;
        return root.controller.tapPageText(root.pageIndex, body.positionAt(local.x, local.y), words);
    }

    Text {
        objectName: "pageTitle"
        visible: root.titled
        x: root.controller.pagePadding
        y: root.controller.pagePadding
        width: root.textWidth
        text: root.controller.pageTitle(root.pageIndex)
        textFormat: Text.PlainText
        color: root.controller.textColor
        font.family: root.controller.fontFamily
        font.pixelSize: root.controller.titlePixelSize
        font.bold: true
        lineHeight: root.controller.titleLineHeight
        lineHeightMode: Text.FixedHeight
        // As many lines as the pagination kept room for above the text.
        wrapMode: Text.Wrap
        maximumLineCount: Math.max(1, Math.round((root.controller.titleReserve - root.controller.titleGap) / root.controller.titleLineHeight))
        elide: Text.ElideRight
    }

    TextEdit {
        id: body
        objectName: "pageText_" + root.pageIndex
        x: root.controller.pagePadding
        y: root.controller.pagePadding + (root.titled ? root.controller.titleReserve : 0)
        width: root.textWidth
        height: root.height - 2 * root.controller.pagePadding - root.controller.footerReserve
                - (root.titled ? root.controller.titleReserve : 0)
        text: EpubReaderLook.displayText(root.pageText)
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        persistentSelection: true
        activeFocusOnPress: true
        wrapMode: TextEdit.Wrap
        color: root.controller.textColor
        selectionColor: EpubReaderLook.selectionColor()
        selectedTextColor: root.controller.textColor
        font.family: root.controller.fontFamily
        font.pixelSize: root.controller.bodyPixelSize
        font.letterSpacing: root.controller.letterSpacing

        onSelectionStartChanged: root.selectionMoved()
        onSelectionEndChanged: root.selectionMoved()
    }

    EpubPageHighlighter {
        id: highlighter
        document: body.textDocument
        lineDistance: root.controller.bodyLineDistance
        // The version names what the marks follow (notes, read-aloud, chapter).
        spans: root.controller.marksVersion >= 0 ? root.controller.pageSpans(root.pageIndex) : []
    }
    Connections {
        target: root.controller
        function onSelectionChanged() {
            // Cleared by the reader (a menu entry, a tap): the page lets go of it too.
            if (!root.reporting && !root.controller.hasSelection && body.selectionStart !== body.selectionEnd
                    && !root.controller.isSpeaking)
                body.deselect();
        }
    }

    // The selection is reported as it changes; the menu waits until it rests.
    Timer {
        id: selectionRest
        interval: EpubReaderLook.selectionRestInterval()
        onTriggered: {
            root.selection = body.selectionStart !== body.selectionEnd && root.controller.hasSelection
                    ? root.controller.selectedText : "";
            if (root.selection.length > 0)
                menu.openAt(body.positionToRectangle(Math.min(body.selectionStart, body.selectionEnd)),
                            body.positionToRectangle(Math.max(body.selectionStart, body.selectionEnd)));
            else
                menu.close();
        }
    }

    EpubReaderSelectionMenu {
        id: menu
        objectName: "selectionMenu_" + root.pageIndex
        controller: root.controller
        selection: root.selection
        parent: body
    }

    Text {
        objectName: "pageNumber"
        visible: !root.controller.isToolbarVisible
        anchors.right: body.right
        y: body.y + body.height + EpubReaderLook.footerGap()
        text: root.controller.pageNumberText(root.pageIndex)
        color: EpubReaderLook.footerColor(root.controller.textColor)
        font.family: root.controller.fontFamily
        font.pixelSize: EpubReaderLook.footerSize()
    }
}
