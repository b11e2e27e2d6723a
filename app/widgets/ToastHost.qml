pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets

// The window's toast overlay: attaches itself so toasts can be shown, and shows the latest one as
// a floating card at the top for its duration, above the sheets and dialogs of the window's popup
// layer; only the card takes clicks (a tap dismisses it). The card slides in with an ease-out-back
// curve and out with an ease-in-back one, its icon pulses, and what lies under it is blurred
// (`backdrop`; by default the first sibling drawn before the overlay that has a size).
Item {
    id: root
    anchors.fill: parent
    z: 1000

    property Item backdrop: null
    readonly property Item underlay: root.backdrop ?? root.firstSiblingBelow()
    readonly property var toast: bridge.toast
    // 16 from the sides, and on a large window no wider than on a phone, centred: the app bar's
    // back button and actions stay beside the card and take their clicks.
    readonly property real cardWidth: Math.min(root.width - 2 * Tokens.spacingLarge, 480)
    readonly property Item bar: barMaker.count > 0 ? barMaker.itemAt(0) : null

    function firstSiblingBelow(): Item {
        if (!root.parent)
            return null
        const siblings = root.parent.children
        for (let i = 0; i < siblings.length && siblings[i] !== root; ++i) {
            if (siblings[i].width > 0 && siblings[i].height > 0)
                return siblings[i]
        }
        return null
    }

    ToastBridge {
        id: bridge
        onToastChanged: {
            if (bridge.showing && barMaker.count === 0)
                barMaker.model = 1
            const bar = barMaker.itemAt(0)
            if (bar)
                bar.state = bridge.showing ? "shown" : (bar.state === "shown" ? "leaving" : "")
        }
    }

    // The layer is the card's own area (from the window's top edge down to the card's bottom).
    OverlayLayer {
        objectName: "toastLayer"
        z: 1000
        x: (root.width - root.cardWidth) / 2
        width: root.cardWidth
        height: root.bar ? Math.max(0, root.bar.y + root.bar.height) : 0
        visible: root.bar !== null && root.bar.state !== ""

        // The bar is made with the first toast and kept from then on, so that the window's start
        // does not pay for its blur, texts and icon. A repeater, since a Loader cannot instantiate
        // this file's bound components.
        Repeater {
            id: barMaker
            model: 0
            Item {
                id: bar
                objectName: "toastBar"
                y: -bar.height
                width: root.cardWidth
                height: column.implicitHeight + 2 * Tokens.spacingLarge
                visible: false
                opacity: 0

                // How far a swipe has drawn the card up; kept while a swiped card leaves, so it goes on
                // from where the finger let it go.
                property real pulled: 0
                transform: Translate { y: -bar.pulled }
                Behavior on pulled {
                    enabled: !swipe.active && bar.state === "shown"
                    NumberAnimation { duration: Tokens.durationShort; easing.type: Easing.OutCubic }
                }
                onStateChanged: {
                    if (bar.state !== "leaving")
                        bar.pulled = 0
                }

                // "shown" while the toast is up, "leaving" while it slides out, "" once gone.
                states: [
                    State {
                        name: "shown"
                        PropertyChanges { target: bar; visible: true; opacity: 1; y: Tokens.spacingSmall }
                    },
                    State {
                        name: "leaving"
                        PropertyChanges { target: bar; visible: true; opacity: 0; y: -bar.height }
                    }
                ]
                transitions: [
                    Transition {
                        to: "shown"
                        NumberAnimation { properties: "y"; duration: Tokens.durationLong; easing.type: Easing.OutBack }
                        NumberAnimation { properties: "opacity"; duration: Tokens.durationLong; easing.type: Easing.OutCubic }
                    },
                    Transition {
                        to: "leaving"
                        // Gone once the exit has played to its end (not when a new toast cut it short).
                        onRunningChanged: {
                            if (!running && bar.state === "leaving")
                                bar.state = ""
                        }
                        NumberAnimation { properties: "y"; duration: Tokens.durationLong; easing.type: Easing.InBack }
                        NumberAnimation { properties: "opacity"; duration: Tokens.durationLong; easing.type: Easing.InCubic }
                    }
                ]

                BackdropBlur {
                    anchors.fill: parent
                    backdrop: bar.visible ? root.underlay : null
                    sigma: 15
                    radius: Tokens.radiusLarge
                }
                Rectangle {
                    objectName: "toastSurface"
                    anchors.fill: parent
                    radius: Tokens.radiusLarge
                    color: root.toast.backgroundColor ?? "transparent"
                }

                Row {
                    anchors.fill: parent
                    anchors.leftMargin: Tokens.spacingXLarge
                    anchors.rightMargin: Tokens.spacingXLarge
                    anchors.topMargin: Tokens.spacingLarge
                    spacing: Tokens.spacingMedium
                    AppIcon {
                        id: icon
                        objectName: "toastIcon"
                        name: root.toast.icon ?? "info"
                        color: root.toast.iconColor ?? "black"
                        size: Tokens.iconSizeMedium

                        // The icon pulses while the toast is on screen.
                        SequentialAnimation on opacity {
                            running: bar.visible && Motion.allowed
                            loops: Animation.Infinite
                            alwaysRunToEnd: true
                            NumberAnimation { from: 1; to: 0.35; duration: Tokens.durationVeryLong; easing.type: Easing.InOutSine }
                            NumberAnimation { from: 0.35; to: 1; duration: Tokens.durationVeryLong; easing.type: Easing.InOutSine }
                        }
                    }
                    Column {
                        id: column
                        width: parent.width - icon.width - parent.spacing
                        spacing: Tokens.spacingTiny
                        Text {
                            objectName: "toastTitle"
                            textFormat: Text.PlainText
                            width: parent.width
                            text: root.toast.title ?? ""
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: root.toast.textColor ?? "black"
                            wrapMode: Text.Wrap
                        }
                        Text {
                            objectName: "toastMessage"
                            textFormat: Text.PlainText
                            width: parent.width
                            text: root.toast.message ?? ""
                            font.family: Tokens.fontFamily
                            color: root.toast.textColor ?? "black"
                            wrapMode: Text.Wrap
                        }
                    }
                }
                // A tap sends the toast away, and so does a swipe up past 40 % of its height; let go
                // sooner, it settles back. The card follows the finger up, never down.
                MouseArea {
                    anchors.fill: parent
                    enabled: bar.state === "shown"
                    onClicked: bridge.dismiss()
                    DragHandler {
                        id: swipe
                        target: null
                        xAxis.enabled: false
                        onTranslationChanged: {
                            if (swipe.active)
                                bar.pulled = Math.max(0, -swipe.translation.y)
                        }
                        onActiveChanged: {
                            if (swipe.active)
                                return
                            if (bar.pulled >= 0.4 * bar.height)
                                bridge.dismiss()
                            else
                                bar.pulled = 0
                        }
                    }
                }
            }
        }
    }
}
