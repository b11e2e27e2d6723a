pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.EpubReader

// One page of the curl stack. While a page moves and its snapshot is there, the layer is the curl
// painter over that snapshot; otherwise the page on top and the one under it are the live page
// views (on the paper sheet), and every other page is empty. A layer whose page starts to move,
// or the one above it, takes its snapshot a frame and 80 ms later.
Item {
    id: layer

    required property int pageIndex
    required property EnhancedPageFlipState flip
    required property EpubReaderViewController controller
    required property color backgroundColor

    readonly property int moving: EnhancedPageFlipGlobals.currentPage
    readonly property bool hasSnapshot: EnhancedPageFlipGlobals.imageVersion >= 0
                                        && EnhancedPageFlipGlobals.hasImage(layer.pageIndex)
    readonly property bool curled: layer.hasSnapshot && layer.moving >= 0
    readonly property bool live: !layer.curled
                                 && (layer.pageIndex === EnhancedPageFlipGlobals.currentPageIndex
                                     || layer.pageIndex === EnhancedPageFlipGlobals.currentPageIndex + 1)

    objectName: "flip_item_" + layer.pageIndex

    onMovingChanged: {
        if ((layer.moving === layer.pageIndex || layer.moving === layer.pageIndex + 1) && layer.live)
            capture.restart()
    }

    Timer {
        id: capture
        interval: layer.flip.captureDelay
        onTriggered: {
            if (!layer.live || liveBox.width <= 0)
                return
            liveBox.grabToImage(result => {
                if (layer.live || layer.moving >= 0)
                    EnhancedPageFlipGlobals.setImage(layer.pageIndex, result.image)
            })
        }
    }

    Rectangle {
        id: liveBox
        objectName: "livePage"
        anchors.fill: parent
        visible: layer.live
        color: layer.backgroundColor
        Repeater {
            model: layer.live ? 1 : 0
            EpubReaderPaperPage {
                anchors.fill: parent
                pageColor: layer.backgroundColor
                EpubReaderPageView {
                    anchors.fill: parent
                    controller: layer.controller
                    pageIndex: layer.pageIndex
                }
            }
        }
    }

    EnhancedPageFlipEffect {
        objectName: "curl"
        anchors.fill: parent
        visible: layer.curled
        backgroundColor: layer.backgroundColor
        // qmllint disable type
        image: layer.curled ? EnhancedPageFlipGlobals.image(layer.pageIndex) : EnhancedPageFlipGlobals.image(-1)
        value: layer.flip.valuesVersion >= 0 ? layer.flip.value(layer.pageIndex) : 1
    }
}
