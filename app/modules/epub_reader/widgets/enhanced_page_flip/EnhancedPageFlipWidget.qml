pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.EpubReader

// The page curl of the reader: a stack of page layers, page 0 on top, driven by horizontal drags
// (only towards the next page a page follows the finger) and by the reader's tap zones. Every
// completed turn reports its page.
Item {
    id: root

    required property EpubReaderViewController controller
    required property int initialIndex
    required property color backgroundColor
    signal pageChanged(int index)

    readonly property EnhancedPageFlipState flip: flipState

    // The reader asks for a page: a neighbour turns, any other is shown at once.
    function showPage(index: int, animated: bool) {
        if (animated && index === flipState.currentIndex + 1)
            flipState.turnForward()
        else if (animated && index === flipState.currentIndex - 1)
            flipState.turnBackward()
        else if (index !== flipState.currentIndex)
            flipState.setUp(root.controller.pageCount, index)
    }

    // The page on top while it lies live at rest (its text takes taps on notes and words), else null.
    function topPage(): EpubReaderPageContent {
        if (flipState.isTurning || EnhancedPageFlipGlobals.currentPage >= 0)
            return null
        const top = layers.itemAt(flipState.currentIndex) as EnhancedPageFlipBuilder
        return top ? top.pageContent : null
    }

    EnhancedPageFlipState {
        id: flipState
        onPageChanged: index => root.pageChanged(index)
    }
    Component.onCompleted: flipState.setUp(root.controller.pageCount, root.initialIndex)
    Connections {
        target: root.controller
        function onPagesChanged() { flipState.setPageCount(root.controller.pageCount) }
    }

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
    }

    Repeater {
        id: layers
        model: flipState.pageCount
        EnhancedPageFlipBuilder {
            required property int index
            width: root.width
            height: root.height
            z: flipState.pageCount - index
            pageIndex: index
            flip: flipState
            controller: root.controller
            backgroundColor: root.backgroundColor
        }
    }

    MouseArea {
        id: drags
        objectName: "curlDrags"
        anchors.fill: parent
        z: flipState.pageCount + 1
        property real lastX: 0
        onPressed: mouse => drags.lastX = mouse.x
        onPositionChanged: mouse => {
            flipState.turnPage(mouse.x - drags.lastX, root.width)
            drags.lastX = mouse.x
        }
        onReleased: flipState.onDragFinish()
        onCanceled: flipState.onDragFinish()
    }
}
