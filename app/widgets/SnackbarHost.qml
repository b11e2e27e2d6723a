pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets

// The window's snackbar overlay: the latest snackbar as a rounded bar at the top (under the app
// bar) or the bottom of the window, a bold title over the message in the snackbar's colours, for
// its duration. A tap dismisses it. Touches outside the bar go through to the page.
Item {
    id: root
    anchors.fill: parent
    z: 950

    readonly property var snackbar: bridge.snackbar
    readonly property bool atTop: (root.snackbar.position ?? "top") === "top"
    readonly property real inset: root.snackbar.margin ?? Tokens.spacingMedium

    SnackbarBridge {
        id: bridge
        onSnackbarChanged: {
            if (bridge.showing && barMaker.count === 0)
                barMaker.model = 1
        }
    }

    // The bar is made with the first snackbar and kept from then on: most sessions show none, and
    // the window's start would pay for its texts (and for opening their font's files).
    Repeater {
        id: barMaker
        model: 0

        Rectangle {
            id: bar
            objectName: "snackbar"
            x: root.inset
            width: root.width - 2 * root.inset
            height: column.implicitHeight + 2 * Tokens.spacingMedium
            // A top bar stays under the pages' app bar, whose back button it would cover.
            y: root.atTop ? Tokens.appBarHeight + root.inset : root.height - bar.height - root.inset - Tokens.spacingXLarge
            radius: Tokens.radiusMedium
            color: root.snackbar.backgroundColor ?? "transparent"
            visible: opacity > 0
            opacity: bridge.showing ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Tokens.durationMedium } }

            Column {
                id: column
                x: Tokens.spacingLarge
                y: Tokens.spacingMedium
                width: parent.width - 2 * Tokens.spacingLarge
                spacing: Tokens.spacingTiny
                Text {
                    objectName: "snackbarTitle"
                    width: parent.width
                    text: root.snackbar.title ?? ""
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                    color: root.snackbar.textColor ?? "white"
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "snackbarMessage"
                    width: parent.width
                    text: root.snackbar.message ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                    color: root.snackbar.textColor ?? "white"
                    wrapMode: Text.Wrap
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: bridge.showing
                onClicked: bridge.dismiss()
            }
        }
    }
}
