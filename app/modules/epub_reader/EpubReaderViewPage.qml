pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.EpubReader

// "/epub-reader/view": the book full-window. Bottom to top: the background (colour, or an image
// covering it), the pages (sliding sideways, or vertically page by page) under a tap layer with
// three zones, and the top and bottom bars that slide in and out together. The table of contents
// is a drawer at the side; "设置" opens the settings panel, "笔记" the book's notes; a selection
// gets the reader's menu, whose entries open the note editor, the read-aloud, translate and
// text-check sheets. The controller decides
// everything; the page only lays out and reports.
Item {
    id: root

    required property EpubReaderViewController controller
    required property RouteContext route

    objectName: "readerPage"

    // Full-screen: the system UI mode the app starts with is asked for again as the page shows.
    Component.onCompleted: root.controller.requestSystemUiMode()

    // A sheet, dialog or drawer over the pages: the keys and the wheel leave the pages alone.
    readonly property bool sheetOpen: drawer.visible || settingsSheet.visible || notesSheet.visible
            || noteEditor.visible || noteDetail.visible || ttsSheet.visible || translateSheet.visible
            || textCheckSheet.visible || infoSheet.visible

    // The arrows, Page Up/Down and Space turn pages as the side zones do, in every page mode; the
    // keyboard comes back to the pages when the last sheet closes.
    focus: true
    onSheetOpenChanged: if (!root.sheetOpen && root.enabled && root.visible) root.forceActiveFocus()
    Keys.onPressed: event => {
        // Escape or Back lets a selection go, and its menu with it.
        if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !root.sheetOpen
                && root.controller.hasSelection) {
            root.controller.clearSelection();
            event.accepted = true;
            return;
        }
        const step = EpubReaderLook.keyPageStep(event.key, event.modifiers);
        if (step === 0 || root.sheetOpen)
            return;
        if (step > 0)
            root.controller.nextPage();
        else
            root.controller.previousPage();
        event.accepted = true;
    }

    // A wheel notch turns one page: down on, up back. A touchpad's small steps add up to a notch.
    WheelHandler {
        id: wheel
        property real pending: 0
        target: null
        enabled: !root.sheetOpen
        onWheel: event => {
            const delta = event.angleDelta.y;
            if (delta === 0)
                return;
            if (Math.sign(delta) !== Math.sign(wheel.pending))
                wheel.pending = 0;
            wheel.pending += delta;
            while (Math.abs(wheel.pending) >= EpubReaderLook.wheelNotch()) {
                if (wheel.pending < 0) {
                    root.controller.nextPage();
                    wheel.pending += EpubReaderLook.wheelNotch();
                } else {
                    root.controller.previousPage();
                    wheel.pending -= EpubReaderLook.wheelNotch();
                }
            }
        }
    }

    Rectangle {
        objectName: "readerBackground"
        anchors.fill: parent
        color: root.controller.backgroundColor

        // A missing or unreadable image leaves the colour showing.
        Image {
            objectName: "readerBackgroundImage"
            anchors.fill: parent
            source: root.controller.backgroundImageUrl
            fillMode: Image.PreserveAspectCrop
            visible: status === Image.Ready
            asynchronous: true
        }
    }

    Item {
        id: content
        objectName: "readerContent"
        anchors.fill: parent

        // Lays out once the chapters are there and the area has its size; a later resize keeps
        // the pages (and so the chapter and page) as they are.
        function paginate() {
            if (root.controller.chapterCount > 0 && root.controller.pageCount === 0)
                root.controller.startPagination(content.width, content.height);
        }
        onWidthChanged: content.paginate()
        onHeightChanged: content.paginate()
        Connections {
            target: root.controller
            function onChaptersChanged() { content.paginate() }
        }

        PageLoading {
            objectName: "loadingBook"
            visible: root.controller.chapterCount === 0
            message: "加载书籍..."
        }
        PageLoading {
            objectName: "paginating"
            visible: root.controller.chapterCount > 0 && root.controller.pageCount === 0
            message: "正在分页..."
        }

        // Made anew for every layout version and page mode.
        Repeater {
            id: pagesRepeater
            model: root.controller.pageCount > 0 && !root.controller.isPageCurl
                   ? [root.controller.paginationVersion + "_" + root.controller.isVerticalScroll] : []
            delegate: ListView {
                id: pageView
                required property string modelData
                property bool ready: false

                objectName: "pageView"
                width: content.width
                height: content.height
                clip: true
                model: root.controller.pageCount
                orientation: root.controller.isVerticalScroll ? ListView.Vertical : ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                highlightMoveDuration: EpubReaderLook.pageTurnDuration()
                boundsBehavior: Flickable.DragAndOvershootBounds
                // A mouse drag on the text selects it; a finger drags the pages (the swipe below),
                // and the tap zones, the keys, the wheel and the bars turn them too.
                interactive: false
                cacheBuffer: 0

                onCurrentIndexChanged: {
                    if (!pageView.ready)
                        return;
                    swipe.noteReport(pageView.currentIndex);
                    root.controller.onPageChanged(pageView.currentIndex);
                }
                Component.onCompleted: {
                    pageView.highlightMoveDuration = 0;
                    pageView.currentIndex = root.controller.currentPageIndex;
                    pageView.positionViewAtIndex(root.controller.currentPageIndex, ListView.Beginning);
                    pageView.highlightMoveDuration = EpubReaderLook.pageTurnDuration();
                    // A new list while a finger holds the pages, or while they come to rest after
                    // it: the swipe goes on over this one.
                    swipe.rebase(pageView);
                    pageView.ready = true;
                }

                Connections {
                    target: root.controller
                    function onPageJumpRequested(index: int, animated: bool) {
                        // A glide after a swipe would carry the pages back to where the swipe
                        // ended: the page asked for now wins.
                        const gliding = settle.running;
                        settle.stop();
                        if (gliding && animated && pageView.currentIndex === index) {
                            // The view still names that page while it stands part of the way to
                            // another: it glides back to it.
                            settle.step = 0;
                            settle.to = swipe.start + (index - swipe.page) * (swipe.vertical ? pageView.height : pageView.width);
                            settle.restart();
                            return;
                        }
                        pageView.highlightMoveDuration = animated ? EpubReaderLook.pageTurnDuration() : 0;
                        pageView.currentIndex = index;
                        if (!animated)
                            pageView.positionViewAtIndex(index, ListView.Beginning);
                        pageView.highlightMoveDuration = EpubReaderLook.pageTurnDuration();
                    }
                }

                delegate: EpubReaderPageContent {
                    required property int index
                    width: pageView.width
                    height: pageView.height
                    controller: root.controller
                    pageIndex: index
                }
            }
        }

        // The curl mode: pages curl away under a horizontal drag and by the tap zones.
        Repeater {
            id: curlRepeater
            model: root.controller.pageCount > 0 && root.controller.isPageCurl
                   ? [String(root.controller.paginationVersion)] : []
            delegate: EnhancedPageFlipWidget {
                id: curl
                required property string modelData
                objectName: "curlView"
                width: content.width
                height: content.height
                controller: root.controller
                initialIndex: root.controller.currentPageIndex
                backgroundColor: root.controller.backgroundColor
                onPageChanged: index => root.controller.onPageChanged(index)
                Connections {
                    target: root.controller
                    function onPageJumpRequested(index: int, animated: bool) { curl.showPage(index, animated) }
                }
            }
        }

        // A finger's drag on the sliding pages, while nothing is selected: the pages follow it
        // (past the first and the last page only half as far, and back), and a drag of a fifth
        // of the page or more, or a quick one, turns to the neighbour in its direction. A mouse
        // drag is left to the text, which it selects.
        // The swipe takes no drag that begins on a shown bar (the slider keeps its own).
        Item {
            id: swipeArea
            width: content.width
            y: Math.max(0, topBar.y + topBar.height)
            height: Math.max(0, Math.min(content.height, bottomBar.y) - swipeArea.y)
        }
        DragHandler {
            id: swipe
            parent: swipeArea
            objectName: "pageSwipe"
            readonly property ListView list: pagesRepeater.count > 0 ? pagesRepeater.itemAt(0) as ListView : null
            readonly property bool vertical: root.controller.isVerticalScroll
            property real start: 0
            // The page the swipe began on.
            property int page: 0
            // How many pages on from it the view has reported during this swipe.
            property int turned: 0
            target: null
            acceptedDevices: PointerDevice.TouchScreen
            enabled: swipe.list !== null && !root.controller.hasSelection && !root.sheetOpen
            xAxis.enabled: !swipe.vertical
            yAxis.enabled: swipe.vertical

            function offset(): real {
                return swipe.vertical ? swipe.list.contentY : swipe.list.contentX;
            }
            // How far the finger is from where it went down, along the pages' axis.
            function moved(): real {
                const p = swipe.centroid.scenePosition;
                const down = swipe.centroid.scenePressPosition;
                return swipe.vertical ? p.y - down.y : p.x - down.x;
            }
            function setOffset(value: real) {
                if (swipe.vertical)
                    swipe.list.contentY = value;
                else
                    swipe.list.contentX = value;
            }
            function noteReport(index: int) {
                if (swipe.active || settle.running)
                    swipe.turned = index - swipe.page;
            }
            // The pages were laid out anew (the rest of the book came in) under a held finger
            // or settling pages: `list` stands at rest on the reader's page, which is `turned`
            // pages on from the one the swipe began on. The swipe's page and start are taken
            // over into the new list's numbering, so that it ends where it would have ended.
            function rebase(list: ListView) {
                if (!swipe.active && !settle.running)
                    return;
                const size = swipe.vertical ? list.height : list.width;
                swipe.page = root.controller.currentPageIndex - swipe.turned;
                swipe.start = (swipe.vertical ? list.contentY : list.contentX) - swipe.turned * size;
                if (settle.running) {
                    // On from where the new list stands, once the swipe follows it.
                    settle.stop();
                    settle.to = swipe.start + settle.step * size;
                    Qt.callLater(() => {
                        if (swipe.list === list && !swipe.active)
                            settle.restart();
                    });
                }
            }
            onActiveChanged: {
                if (!swipe.list)
                    return;
                if (swipe.active) {
                    settle.stop();
                    swipe.page = root.controller.currentPageIndex;
                    // A turn still gliding (a tap's, a key's or the last swipe's) ends at once on
                    // the reader's page: the swipe counts from there, not from part of the way.
                    const size = swipe.vertical ? swipe.list.height : swipe.list.width;
                    const rest = (swipe.vertical ? swipe.list.originY : swipe.list.originX) + swipe.page * size;
                    if (Math.abs(swipe.offset() - rest) > 0.5) {
                        swipe.list.highlightMoveDuration = 0;
                        swipe.list.currentIndex = swipe.page;
                        swipe.list.positionViewAtIndex(swipe.page, ListView.Beginning);
                        swipe.list.highlightMoveDuration = EpubReaderLook.pageTurnDuration();
                    }
                    swipe.start = swipe.offset();
                    swipe.turned = 0;
                    return;
                }
                const step = EpubReaderLook.swipeStep(swipe.moved(),
                                                      swipe.vertical ? swipe.centroid.velocity.y : swipe.centroid.velocity.x,
                                                      swipe.vertical ? swipe.list.height : swipe.list.width,
                                                      swipe.page, root.controller.pageCount);
                settle.step = step;
                settle.to = swipe.start + step * (swipe.vertical ? swipe.list.height : swipe.list.width);
                // The page the swipe turns to is the reader's at once, not only once the pages have
                // come to rest: a tap zone, a key or the wheel during the glide turns on from it.
                if (step !== 0) {
                    swipe.turned = step;
                    root.controller.onPageChanged(swipe.page + step);
                }
                settle.restart();
            }
            onCentroidChanged: {
                if (!swipe.active || !swipe.list)
                    return;
                const moved = swipe.moved();
                const atEdge = (moved > 0 && swipe.page === 0)
                        || (moved < 0 && swipe.page === root.controller.pageCount - 1);
                swipe.setOffset(swipe.start - (atEdge ? moved / 2 : moved));
            }
        }
        // The pages come to rest where the swipe ended, then the page turns (or stays).
        NumberAnimation {
            id: settle
            property int step: 0
            target: swipe.list
            property: swipe.vertical ? "contentY" : "contentX"
            duration: EpubReaderLook.pageTurnDuration()
            easing.type: Easing.OutCubic
            onFinished: {
                // Once: the view may have reported the page it came to rest on already.
                if (root.controller.currentPageIndex !== swipe.page)
                    return;
                if (settle.step > 0)
                    root.controller.nextPage();
                else if (settle.step < 0)
                    root.controller.previousPage();
            }
        }

        // Watches presses without taking them from the pages beneath, whose text selects on a
        // drag: a press that ends where it began is a tap. A short tap on a note opens it
        // anywhere, one on a Russian word runs the word action in the middle; any other tap goes
        // to the zones (the side quarters turn the page, the middle toggles the bars).
        Item {
            objectName: "tapLayer"
            anchors.fill: parent
            PointHandler {
                id: presses
                property point down
                property point last
                property real downAt: 0
                // Whether a selection stood when the press came: the text beneath lets go of its
                // own at the press, before the tap is known.
                property bool selecting: false
                onPointChanged: if (presses.active) presses.last = presses.point.scenePosition
                onActiveChanged: {
                    if (presses.active) {
                        presses.down = presses.point.scenePressPosition;
                        presses.last = presses.down;
                        presses.downAt = Date.now();
                        presses.selecting = root.controller.hasSelection;
                        return;
                    }
                    const held = (Date.now() - presses.downAt) / 1000;
                    if (!EpubReaderLook.isPress(presses.down, presses.last, held))
                        return;
                    const share = presses.last.x / root.width;
                    const middle = share >= EpubReaderLook.leftZone() && share <= EpubReaderLook.rightZone();
                    const list = pagesRepeater.count > 0 ? pagesRepeater.itemAt(0) as ListView : null;
                    const curl = curlRepeater.count > 0 ? curlRepeater.itemAt(0) as EnhancedPageFlipWidget : null;
                    const page = list ? list.currentItem as EpubReaderPageContent : curl ? curl.topPage() : null;
                    if (page && !presses.selecting && !root.controller.hasSelection
                            && EpubReaderLook.isTap(presses.down, presses.last, held) && page.tapAt(presses.last, middle))
                        return;
                    root.controller.handleTap(presses.last.x, root.width, presses.selecting);
                }
            }
        }
    }

    EpubReaderTopBar {
        id: topBar
        objectName: "topBar"
        width: root.width
        y: root.controller.isToolbarVisible ? 0 : -EpubReaderLook.barHiddenOffset()
        controller: root.controller
        backdrop: content
        Behavior on y { NumberAnimation { duration: EpubReaderLook.barSlideDuration(); easing.type: Easing.InOutQuad } }
    }

    EpubReaderBottomBar {
        id: bottomBar
        objectName: "bottomBar"
        width: root.width
        y: root.height - height + (root.controller.isToolbarVisible ? 0 : EpubReaderLook.barHiddenOffset())
        controller: root.controller
        backdrop: content
        Behavior on y { NumberAnimation { duration: EpubReaderLook.barSlideDuration(); easing.type: Easing.InOutQuad } }
    }

    EpubReaderDrawer {
        id: drawer
        objectName: "chapterDrawer"
        height: root.height
        controller: root.controller
    }

    EpubReaderSettingsPanel {
        id: settingsSheet
        objectName: "settingsSheet"
        controller: root.controller
    }
    EpubNotesSheet { id: notesSheet; objectName: "notesPopup"; controller: root.controller }
    EpubReaderNoteEditorDialog { id: noteEditor; controller: root.controller }
    EpubReaderNoteDetailSheet { id: noteDetail; controller: root.controller }
    EpubReaderTtsBottomSheet { id: ttsSheet; controller: root.controller }
    EpubReaderTranslateBottomSheet { id: translateSheet; controller: root.controller }
    EpubReaderTextCheckBottomSheet { id: textCheckSheet; controller: root.controller }

    EpubBookInfoBottomSheet { id: infoSheet; objectName: "readerInfoSheet" }

    Connections {
        target: root.controller
        function onDrawerRequested() { drawer.open() }
        function onBookInfoRequested(view: var) { infoSheet.show(view) }
        function onSettingsSheetRequested() { settingsSheet.open() }
        function onNotesDrawerRequested() { notesSheet.show() }
        function onNoteEditorRequested(text: string) { noteEditor.show(text) }
        function onNoteDetailRequested(note: var) { noteDetail.show(note) }
        function onTtsSheetRequested(text: string) { ttsSheet.show(text) }
        function onTranslateSheetRequested(text: string) { translateSheet.show(text) }
        function onTextCheckSheetRequested(text: string) { textCheckSheet.show(text) }
    }
}
