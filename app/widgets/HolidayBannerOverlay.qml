import QtQuick
import Zorkamo.Widgets

// The day's greeting as a coloured card at the top of the window: it pops in once (grows from
// 80 % with an elastic overshoot while fading in); a tap on it or on its close button dismisses it.
Item {
    id: root

    required property HolidayBanner banner

    Item {
        id: frame
        objectName: "holidayBanner"
        x: Tokens.spacingLarge
        y: root.banner.topMargin
        width: root.width - 2 * Tokens.spacingLarge
        height: row.implicitHeight + 2 * Tokens.spacingLarge
        scale: 0.8
        opacity: 0

        ParallelAnimation {
            running: true
            NumberAnimation { target: frame; property: "scale"; from: 0.8; to: 1; duration: Tokens.durationLong; easing.type: Easing.OutElastic }
            NumberAnimation { target: frame; property: "opacity"; from: 0; to: 1; duration: Tokens.durationLong; easing.type: Easing.InOutQuad }
        }

        ShadowOf {
            target: card
            shadow: root.banner.shadow
            cornerRadius: Tokens.radiusLarge
        }
        GradientSurface {
            id: card
            anchors.fill: parent
            radius: Tokens.radiusLarge
            colors: [root.banner.gradientStart, root.banner.gradientEnd]
        }
        InkRipple {
            id: ink
            anchors.fill: parent
            radius: Tokens.radiusLarge
            color: KitPalette.color("holidayBannerInk")
            opacity: 0
        }
        NumberAnimation {
            id: spread
            target: ink
            property: "spread"
            from: 0
            to: 1
            duration: Tokens.durationMedium
        }
        // The ink fades once the press ends, on the card or off it.
        NumberAnimation {
            id: fadeInk
            target: ink
            property: "opacity"
            to: 0
            duration: Tokens.durationMedium
        }
        MouseArea {
            objectName: "holidayBannerCard"
            anchors.fill: parent
            onPressed: mouse => {
                fadeInk.stop()
                ink.center = Qt.point(mouse.x, mouse.y)
                ink.opacity = 1
                spread.restart()
            }
            onReleased: fadeInk.restart()
            onCanceled: fadeInk.restart()
            onClicked: root.banner.dismiss()
        }

        Row {
            id: row
            x: Tokens.spacingXLarge
            y: Tokens.spacingLarge
            width: parent.width - 2 * Tokens.spacingXLarge
            // 16 between the badge and the texts; the close button follows the texts directly.
            spacing: 0

            Rectangle {
                id: badge
                objectName: "holidayBannerBadge"
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                height: 48
                radius: 24
                color: KitPalette.color("holidayBannerEmojiCircle")
                Text {
                    objectName: "holidayBannerEmoji"
                    anchors.centerIn: parent
                    text: root.banner.emoji
                    textFormat: Text.PlainText
                    font.family: Tokens.emojiFontFamily
                    font.pixelSize: Tokens.fontSizeDisplay
                }
            }
            Item { width: Tokens.spacingLarge; height: 1 }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - badge.width - Tokens.spacingLarge - close.width
                spacing: Tokens.spacingTiny
                Text {
                    objectName: "holidayBannerName"
                    width: parent.width
                    text: root.banner.name
                    color: "white"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "holidayBannerGreeting"
                    width: parent.width
                    // The opening emoji stands in the colour face at the start of the first line
                    // (so a joined sequence draws as one glyph); the line's text follows it.
                    text: root.banner.greetingText
                    textFormat: Text.PlainText
                    color: KitPalette.color("holidayBannerText")
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    lineHeight: 1.3
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    onLineLaidOut: line => {
                        if (line.number === 0) {
                            line.x += greetingEmoji.implicitWidth
                            line.width -= greetingEmoji.implicitWidth
                            greetingEmoji.lineBaseline = line.y + greetingMetrics.ascent
                        }
                    }
                    FontMetrics {
                        id: greetingMetrics
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                    }
                    FontMetrics {
                        id: emojiMetrics
                        font.family: Tokens.emojiFontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                    }
                    Text {
                        id: greetingEmoji
                        // On the first line's baseline.
                        property real lineBaseline: greetingMetrics.ascent
                        y: greetingEmoji.lineBaseline - emojiMetrics.ascent
                        objectName: "holidayBannerGreetingEmoji"
                        text: root.banner.greetingEmoji
                        textFormat: Text.PlainText
                        font.family: Tokens.emojiFontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                    }
                }
            }
            // The close button: a white close icon of 20 in a box of at least 32.
            KitToolButton {
                id: close
                objectName: "holidayBannerClose"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 32
                implicitHeight: 32
                padding: 0
                iconName: "close"
                iconSize: Tokens.iconSizeMedium
                tone: "white"
                onClicked: root.banner.dismiss()
            }
        }
    }
}
