pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.EpubReader

// One page of the curl stack. While a page moves and its snapshot is there, the layer is the curl
// painter over that snapshot; otherwise the page on top and the one under it are the live page
// views (on the paper sheet), and every other page is empty. A layer whose page starts to move,
// or the one above it, takes its snapshot a frame and 80 ms later.
Item {
    id: pageLayer

    required property int pageIndex
    required property EnhancedPageFlipState flip
    required property EpubReaderViewController controller
    required property color backgroundColor

    readonly property int moving: EnhancedPageFlipGlobals.currentPage
    readonly property bool hasSnapshot: EnhancedPageFlipGlobals.imageVersion >= 0
                                        && EnhancedPageFlipGlobals.hasImage(pageLayer.pageIndex)
    readonly property bool curled: pageLayer.hasSnapshot && pageLayer.moving >= 0
    readonly property bool live: !pageLayer.curled
                                 && (pageLayer.pageIndex === EnhancedPageFlipGlobals.currentPageIndex
                                     || pageLayer.pageIndex === EnhancedPageFlipGlobals.currentPageIndex + 1)

    // The live page's content, for taps on its text; null while the layer is not live.
    property EpubReaderPageContent pageContent: null

    objectName: "flip_item_" + pageLayer.pageIndex

    onMovingChanged: {
        if ((pageLayer.moving === pageLayer.pageIndex || pageLayer.moving === pageLayer.pageIndex + 1) && pageLayer.live)
            capture.restart()
    }

    Timer {
        id: capture
        interval: pageLayer.flip.captureDelay
        onTriggered: {
            if (!pageLayer.live || liveBox.width <= 0)
                return
            // Filed under the layer's own page: the page on top and the one under it both take
            // theirs when a turn begins, and one shared key would let the under page's picture
            // stand for the moving one.
            liveBox.grabToImage(result => {
                if (pageLayer.live || pageLayer.moving >= 0)
                    EnhancedPageFlipGlobals.setImage(pageLayer.pageIndex, result.image)
            })
        }
    }

    Rectangle {
        id: liveBox
        objectName: "livePage"
        anchors.fill: parent
        visible: pageLayer.live
        color: pageLayer.backgroundColor
        Repeater {
            model: pageLayer.live ? 1 : 0
            EpubReaderPaperPage {
                anchors.fill: parent
                pageColor: pageLayer.backgroundColor
                EpubReaderPageContent {
                    id: liveContent
                    anchors.fill: parent
                    controller: pageLayer.controller
                    pageIndex: pageLayer.pageIndex
                    Component.onCompleted: pageLayer.pageContent = liveContent
                }
            }
        }
    }

    EnhancedPageFlipEffect {
        objectName: "curl"
        anchors.fill: parent
        visible: pageLayer.curled
        backgroundColor: pageLayer.backgroundColor
        // qmllint disable type
        image: pageLayer.curled ? EnhancedPageFlipGlobals.image(pageLayer.pageIndex) : EnhancedPageFlipGlobals.image(-1)
        value: pageLayer.flip.valuesVersion >= 0 ? pageLayer.flip.value(pageLayer.pageIndex) : 1
    }
}
