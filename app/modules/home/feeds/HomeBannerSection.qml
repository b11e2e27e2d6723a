pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.Home

// The top of the feeds tab, as tall as its width divided by `aspectRatio`: a shimmering
// placeholder while the banners load, the greeting card when there is none, else the carousel.
Item {
    id: root

    required property FeedsController controller
    property real aspectRatio: 16 / 9

    readonly property bool loading: root.controller.isLoadingBanners
    readonly property bool hasBanners: root.controller.banners.length > 0

    // The greeting card grows where a large text size gives its lines more height than the ratio.
    readonly property real ratioHeight: root.aspectRatio > 0 ? width / root.aspectRatio : 0
    implicitHeight: greeting.visible ? Math.max(root.ratioHeight, greetingText.implicitHeight + 2 * Tokens.spacingLarge)
                                     : root.ratioHeight

    CustomShimmerWidget {
        objectName: "bannerSkeleton"
        anchors.fill: parent
        visible: root.loading
        radius: Tokens.radiusXLarge
        baseColor: Tokens.dark ? Tokens.alpha("white", 0.08) : Tokens.alpha("black", 0.06)
        highlightColor: Tokens.dark ? Tokens.alpha("white", 0.16) : Tokens.alpha("white", 0.6)
    }

    // Made only while it shows: an empty or unsized carousel has no pages to lay out.
    Repeater {
        model: !root.loading && root.hasBanners && root.width > 0 ? 1 : 0
        delegate: BannerWidget {
            objectName: "bannerCarousel"
            width: root.width
            height: root.height
            banners: root.controller.banners
        }
    }

    // The greeting card.
    Rectangle {
        id: greeting
        objectName: "greetingCard"
        anchors.fill: parent
        visible: !root.loading && !root.hasBanners
        radius: Tokens.radiusXLarge
        clip: true
        color: "transparent"

        // The card's gradient, from its top left corner to its bottom right one.
        GradientSurface {
            objectName: "greetingFill"
            anchors.fill: parent
            radius: greeting.radius
            colors: FeedsStyle.greetingGradient(Tokens.dark)
        }

        Rectangle {
            x: greeting.width - width * 0.6
            y: -height * 0.35
            width: greeting.height * 0.9
            height: width
            radius: width / 2
            color: Tokens.alpha("white", 0.1)
        }
        Rectangle {
            x: greeting.width * 0.55
            y: greeting.height - height * 0.5
            width: greeting.height * 0.5
            height: width
            radius: width / 2
            color: Tokens.alpha("white", 0.08)
        }
        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: Tokens.spacingHuge
            anchors.verticalCenter: parent.verticalCenter
            rotation: -12
            name: "menu_book"
            color: "white"
            opacity: 0.35
            size: Math.max(Tokens.fontSizeDisplay, greeting.height * 0.4)
        }
        AppIcon {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Tokens.spacingXLarge
            name: "star"
            color: Tokens.alpha("white", 0.7)
            size: Tokens.fontSizeTitle
        }

        Column {
            id: greetingText
            objectName: "greetingText"
            anchors.left: parent.left
            anchors.leftMargin: Tokens.spacingXLarge
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * Tokens.spacingXLarge
            spacing: Tokens.spacingSmall

            Rectangle {
                width: tagRow.implicitWidth + 2 * Tokens.spacingMedium
                height: tagRow.implicitHeight + Tokens.spacingSmall
                radius: height / 2
                color: Tokens.alpha("white", 0.2)
                Row {
                    id: tagRow
                    anchors.centerIn: parent
                    spacing: Tokens.spacingTiny
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "wb_sunny"
                        color: "white"
                        size: Tokens.fontSizeSmall
                    }
                    Text {
                        objectName: "greetingTag"
                        text: root.controller.welcomeTag
                        textFormat: Text.PlainText
                        color: "white"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        font.weight: Font.DemiBold
                    }
                }
            }
            Text {
                objectName: "greetingTitle"
                width: parent.width
                text: root.controller.welcomeTitle
                textFormat: Text.PlainText
                color: "white"
                font.family: Tokens.russianFontFamily
                font.pixelSize: Tokens.fontSizeDisplay
                font.weight: Font.ExtraBold
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            Text {
                objectName: "greetingSubtitle"
                width: Math.min(parent.width, 400)
                text: root.controller.welcomeSubtitle
                textFormat: Text.PlainText
                color: Tokens.alpha("white", 0.9)
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.updateWelcomeMessage()
        }
    }
}
