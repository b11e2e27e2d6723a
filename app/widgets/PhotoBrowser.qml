pragma ComponentBehavior: Bound
import QtQuick
import Zorkamo.Widgets

// The full-screen picture viewer: swipe between pictures, zoom each one, the position at the
// bottom when there is more than one, a back button at the top left.
Rectangle {
    id: root

    property var route

    color: "black"

    PhotoBrowserState {
        id: browserState
        arguments: root.route ? root.route.arguments : undefined
    }

    ListView {
        id: pager
        objectName: "photoPager"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        spacing: 0
        clip: true
        model: browserState.count
        currentIndex: browserState.startIndex
        interactive: browserState.pagingEnabled
        highlightMoveDuration: Tokens.durationMedium
        onCurrentIndexChanged: browserState.currentIndex = pager.currentIndex

        // A zoomed picture's drag past its edge takes the pages along; let go, they turn to the
        // next picture or spring back.
        function follow(item: Item, over: real) {
            springBack.stop();
            pager.contentX = item.x - over;
        }
        function release(item: Item, over: real) {
            const step = browserState.pageStepAfter(over, pager.width);
            if (step > 0) {
                pager.incrementCurrentIndex();
            } else if (step < 0) {
                pager.decrementCurrentIndex();
            } else {
                springBack.to = item.x;
                springBack.restart();
            }
        }
        NumberAnimation {
            id: springBack
            target: pager
            property: "contentX"
            duration: Tokens.durationShort
            easing.type: Easing.OutCubic
        }

        delegate: Item {
            id: page
            required property int index
            readonly property string source: browserState.sourceAt(page.index)
            width: pager.width
            height: pager.height

            // Zoom is not kept when the page is left.
            ListView.onIsCurrentItemChanged: zoomer.zoom.reset()
            Connections {
                target: zoomer.zoom
                function onScaleChanged() { browserState.setZoomedAt(page.index, zoomer.zoom.zoomed) }
            }

            ZoomableImage {
                id: zoomer
                objectName: "photoZoom"
                anchors.fill: parent
                visible: page.source !== ""
                zoom.minScale: browserState.minScale
                zoom.maxScale: browserState.maxScale
                zoom.overshootMin: browserState.overshootMin
                zoom.overshootMax: browserState.overshootMax
                zoom.inertialSpeed: browserState.inertialSpeed
                onOverdragChanged: if (page.ListView.isCurrentItem && zoomer.dragging) pager.follow(page, zoomer.overdrag)
                onOverdragReleased: over => pager.release(page, over)

                Image {
                    id: picture
                    objectName: "photoImage"
                    anchors.fill: parent
                    source: page.source
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
            }
            ProgressRing {
                visible: picture.status === Image.Loading
                anchors.centerIn: parent
                width: 36
                height: 36
                color: "white"
            }
            KitIcon {
                objectName: "photoBroken"
                visible: page.source === "" || picture.status === Image.Error
                anchors.centerIn: parent
                name: "brokenImage"
                size: 60
                color: "white"
            }
        }
    }

    Text {
        objectName: "photoIndicator"
        visible: browserState.indicatorVisible
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Tokens.spacingXLarge
        padding: 0
        text: browserState.indicatorText
        color: "white"
        font.pixelSize: 17
        font.family: Tokens.fontFamily
    }

    KitToolButton {
        objectName: "photoBack"
        x: 16
        y: 40
        implicitWidth: 48
        implicitHeight: 48
        iconName: "arrow_back"
        iconSize: Tokens.iconSizeLarge
        tone: "white"
        onClicked: browserState.close()
    }
}
