pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.Home

// The home banners: an endless, swipeable row of rounded pictures with page dots, moving on by
// itself every 5 s; a tap opens the banner's link. With no banner it draws nothing.
Item {
    id: root

    // [{id, title, imageUrl, linkUrl}]
    required property var banners
    readonly property alias carousel: carouselState

    BannerCarousel {
        id: carouselState
        banners: root.banners
        // The row stays where it is while nobody can see it (another page or tab over it).
        attached: Motion.allowed
        onAdvanceRequested: page => pages.animateTo(page)
    }

    // The card's soft shadow, drawn once under the row for the card at rest: the row cuts its
    // pages at its own edges, which would leave of each card's shadow only grey corners.
    Item {
        id: restingCard
        anchors.fill: parent
    }
    ShadowOf {
        objectName: "bannerShadow"
        visible: pages.visible
        target: restingCard
        shadow: ({color: Tokens.alpha("black", 0.1), x: 0, y: 5, blur: 10, spread: 0})
        cornerRadius: Tokens.radiusLarge
    }

    ListView {
        id: pages
        objectName: "bannerPages"
        anchors.fill: parent
        visible: carouselState.pageCount > 0
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: carouselState.stepDurationMs
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: carouselState.pageCount
        currentIndex: carouselState.startPage
        Component.onCompleted: pages.positionViewAtIndex(carouselState.startPage, ListView.Beginning)
        onCurrentIndexChanged: carouselState.currentPage = pages.currentIndex

        function animateTo(page) {
            pages.currentIndex = page
        }

        delegate: Item {
            id: page
            required property int index
            readonly property var banner: carouselState.bannerAt(page.index)
            width: pages.width
            height: pages.height

            Rectangle {
                id: card
                anchors.fill: parent
                radius: Tokens.radiusLarge
                clip: true
                color: Tokens.dark ? "#2A2A3E" : "#EEEEEE"
                // Cut to the card's rounded corners (a rectangle's clip cuts square).
                ShapedImage {
                    id: picture
                    objectName: "bannerImage"
                    anchors.fill: parent
                    source: page.banner.imageUrl || ""
                    shape: ShapedImage.RoundedRectangle
                    radius: Tokens.radiusLarge
                    fillMode: ShapedImage.Cover
                }
                CustomShimmerWidget {
                    anchors.fill: parent
                    radius: Tokens.radiusLarge
                    visible: picture.status === ShapedImage.Loading
                    baseColor: card.color
                    highlightColor: Tokens.dark ? "#383850" : Tokens.materialNeutralFaint
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: picture.status === ShapedImage.Error || picture.status === ShapedImage.Null
                    name: "image_not_supported"
                    size: Tokens.stateGlyphSmall
                    color: Tokens.dark ? Tokens.alpha("white", 0.24) : Tokens.materialNeutralLight
                }
            }
            TapHandler { onTapped: carouselState.handleBannerTap(page.index) }
        }
    }

    Row {
        objectName: "bannerDots"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Tokens.spacingLarge
        Repeater {
            model: root.banners.length
            delegate: Item {
                id: dot
                required property int index
                width: 16
                height: 8
                Rectangle {
                    anchors.centerIn: parent
                    width: 8
                    height: 8
                    radius: Tokens.radiusTiny
                    color: "white"
                    opacity: dot.index === carouselState.realPageIndex ? 1 : 0.5
                }
            }
        }
    }
}
