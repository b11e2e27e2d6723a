import QtQuick
import Zorkamo.Widgets

// A frosted settings card: rounded, translucent, with a soft shadow and a light inner highlight;
// 12 below the next card. Taps show an ink ripple and emit `tapped` when `hasTapHandler` is set.
Item {
    id: root

    default property alias content: holder.data
    property real padding: Tokens.spacingLarge
    property bool hasTapHandler: false

    signal tapped()

    // What the card's glass blurs: the nearest page's background, found once the card is placed
    // and followed when the page changes it (a background picture chosen or dropped); a card
    // outside a page draws its fill alone. Inside a scrolling area the blur follows the scroll.
    property Item backdrop: null
    property Item scroller: null
    Component.onCompleted: {
        for (let p = root.parent; p && !root.backdrop; p = p.parent) {
            if (!root.scroller && p instanceof Flickable)
                root.scroller = p.contentItem
            if (p instanceof AppBackground) {
                const page = p
                root.backdrop = Qt.binding(() => page.backdrop)
            }
        }
    }

    implicitWidth: holder.childrenRect.width + 2 * root.padding
    implicitHeight: holder.childrenRect.height + 2 * root.padding + 12

    readonly property real cardHeight: root.height - 12

    // The soft outer shadow, 4 px below the card.
    ShadowOf {
        target: card
        shadow: ({color: KitStyle.settingsCardShadow(Tokens.dark), x: 0, y: 4, blur: 16, spread: 0})
        cornerRadius: Tokens.radiusXLarge
    }
    // Changes whenever the card moves in its parent or its scrolling area scrolls, so the blur
    // under it is taken again from where the card now is.
    Item {
        id: placement
        visible: false
        x: root.x + (root.scroller ? root.scroller.x : 0)
        y: root.y + (root.scroller ? root.scroller.y : 0)
    }
    BackdropBlur {
        objectName: "settingsCardBlur"
        width: root.width
        height: root.cardHeight
        backdrop: root.backdrop
        sigma: 10
        radius: Tokens.radiusXLarge
        follow: placement
    }
    // The light inner highlight: a soft white glow 2 px up, inside the card along its top edge,
    // over the blur and under the translucent fill.
    ShadowOf {
        objectName: "settingsCardHighlight"
        target: card
        shadow: ({color: KitStyle.settingsCardHighlight(Tokens.dark), x: 0, y: -2, blur: 10, spread: 0})
        cornerRadius: Tokens.radiusXLarge
        inside: true
    }
    Rectangle {
        id: card
        objectName: "settingsCard"
        width: root.width
        height: root.cardHeight
        radius: Tokens.radiusXLarge
        color: KitStyle.settingsCardFill(Tokens.dark)
        border.width: Tokens.borderWidth
        border.color: KitStyle.settingsCardBorder(Tokens.dark)
        clip: true

        // The press ink, spreading from where the press landed, clipped to the corners.
        InkRipple {
            id: ripple
            objectName: "settingsCardInk"
            anchors.fill: parent
            radius: Tokens.radiusXLarge
            color: Tokens.alpha(Tokens.primary, 0.12)
            opacity: 0
        }
        ParallelAnimation {
            id: spreadInk
            NumberAnimation { target: ripple; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
            NumberAnimation { target: ripple; property: "opacity"; to: 1; duration: Tokens.durationFast }
        }
        NumberAnimation {
            id: fadeInk
            target: ripple
            property: "opacity"
            to: 0
            duration: Tokens.durationMedium
        }
        Item {
            id: holder
            x: root.padding
            y: root.padding
            width: card.width - 2 * root.padding
            height: card.height - 2 * root.padding
        }
        MouseArea {
            id: tap
            anchors.fill: parent
            enabled: root.hasTapHandler
            onPressed: mouse => {
                fadeInk.stop()
                ripple.center = Qt.point(mouse.x, mouse.y)
                spreadInk.restart()
            }
            onReleased: fadeInk.restart()
            onCanceled: fadeInk.restart()
            onClicked: root.tapped()
        }
    }
}
