pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets

// The window's dialog overlay: shows dialogs one at a time as a centred card over a dimmed
// barrier: the confirm dialog (title, message, two buttons) and the mastered-word explanation
// (a lightning badge over the card, the word in the primary colour); the word-book export's
// preview and result have views of their own. They are drawn in the window's popup layer above
// every sheet, so that a question asked from a bottom sheet lies over it and takes its taps.
Item {
    id: root
    anchors.fill: parent
    z: 900

    readonly property var dialog: bridge.dialog
    readonly property bool dark: root.dialog.dark ?? false
    readonly property bool slashWord: root.dialog.kind === "slashWord"
    // Dialogs with views of their own instead of the card below.
    readonly property bool exportPreview: root.dialog.kind === "wordbookExportPreview"
    readonly property bool exportSuccess: root.dialog.kind === "wordbookExportSuccess"

    // Escape and Back answer a card dialog as a tap outside does (one the barrier does not dismiss
    // keeps them): the host takes the keyboard while a card shows, so that no key reaches the page
    // or the sheet below (Escape not a page that goes back on it or the home page's exit prompt,
    // Tab not a field under the barrier), and gives it back to where it was once the last card has
    // gone. The export's dialogs hold the keys themselves.
    readonly property bool holdsKeys: bridge.showing && !root.exportPreview && !root.exportSuccess
    property Item returnFocus: null
    Keys.onPressed: event => {
        event.accepted = true
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape)
            bridge.tapOutside()
    }
    onHoldsKeysChanged: {
        if (root.holdsKeys) {
            const focused = root.Window.activeFocusItem
            if (focused !== root)
                root.returnFocus = focused
            root.forceActiveFocus()
        } else if (root.activeFocus) {
            if (root.returnFocus)
                root.returnFocus.forceActiveFocus()
            root.returnFocus = null
        }
    }

    DialogBridge {
        id: bridge
        onDialogChanged: {
            if (bridge.showing && barrier.count === 0)
                barrier.model = 1
        }
    }

    // Titles and messages carry outside text (a book's or a word's name): drawn as it is.
    component CardText: Text {
        width: parent.width
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.family: Tokens.fontFamily
    }

    OverlayLayer {
        objectName: "dialogLayer"
        z: 900
        visible: bridge.showing

        // The card is made the first time a dialog shows and kept from then on (a repeater, as below):
        // most sessions show none, and the window's start would pay for its texts, shadow and badge.
        Repeater {
            id: barrier
            model: 0
            Rectangle {
                objectName: "dialogBarrier"
                anchors.fill: parent
                visible: bridge.showing && !root.exportPreview && !root.exportSuccess
                color: KitPalette.color("modalBarrier")
                MouseArea {
                    anchors.fill: parent
                    onClicked: bridge.tapOutside()
                }

                ShadowOf {
                    target: card
                    shadow: DialogStyle.cardShadow(root.dark)
                    cornerRadius: card.radius
                }
                Rectangle {
                    id: card
                    objectName: "dialogCard"
                    anchors.centerIn: parent
                    // Wide side margins on a phone; on a large window no wider than a phone's card.
                    width: Math.min(parent.width - 2 * 40, 480)
                    // No taller than the window: on a short one the texts scroll above the buttons,
                    // which stay in sight at the card's foot.
                    height: Math.min(column.implicitHeight + actions.height + 3 * Tokens.spacingXXLarge + column.badgeRoom,
                                     parent.height - 2 * Tokens.spacingLarge - column.badgeRoom)
                    y: Math.max((parent.height - height) / 2, Tokens.spacingLarge + column.badgeRoom)
                    radius: root.dialog.cardRadius ?? Tokens.radiusXXLarge
                    color: root.dialog.cardColors ? root.dialog.cardColors[root.dark ? 1 : 0] : DialogStyle.cardColor(root.dark)
                    MouseArea { anchors.fill: parent }

                    Flickable {
                        id: body
                        objectName: "dialogBody"
                        x: Tokens.spacingXXLarge
                        y: Tokens.spacingXXLarge + column.badgeRoom
                        width: card.width - 2 * Tokens.spacingXXLarge
                        height: Math.max(0, actions.y - Tokens.spacingXXLarge - body.y)
                        contentWidth: width
                        contentHeight: column.implicitHeight
                        interactive: body.contentHeight > body.height + 0.5
                        boundsBehavior: Flickable.StopAtBounds
                        clip: body.interactive
                        // Each dialog shows from its title.
                        Connections {
                            target: bridge
                            function onDialogChanged() { body.contentY = 0 }
                        }

                        Column {
                            id: column
                            // The lower half of the badge lies on the card.
                            readonly property real badgeRoom: root.slashWord ? badge.height / 2 : 0
                            width: body.width
                            spacing: 0
                            // The title, after its icon when the dialog names one.
                            Row {
                                readonly property bool iconed: (root.dialog.titleIcon ?? "") !== ""
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Math.min(parent.width, implicitWidth)
                                spacing: Tokens.spacingSmall
                                AppIcon {
                                    objectName: "dialogTitleIcon"
                                    visible: parent.iconed
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: parent.iconed ? root.dialog.titleIcon : "info"
                                    size: Tokens.iconSizeLarge
                                    color: (root.dialog.titleIconTone ?? "") !== "" ? Tokens.materialTone(root.dialog.titleIconTone) : Tokens.primary
                                }
                                CardText {
                                    objectName: "dialogTitle"
                                    width: Math.min(implicitWidth, column.width - (parent.iconed ? Tokens.iconSizeLarge + Tokens.spacingSmall : 0))
                                    text: root.dialog.title ?? ""
                                    font.pixelSize: Tokens.fontSizeTitle
                                    font.bold: true
                                    color: DialogStyle.titleColor(root.dark)
                                }
                            }
                            Item { width: 1; height: Tokens.spacingLarge }
                            CardText {
                                objectName: "dialogMessage"
                                visible: !root.slashWord
                                lineHeight: 1.5
                                text: root.dialog.content ?? ""
                                font.pixelSize: Tokens.fontSizeBody
                                color: DialogStyle.messageColor(root.dark)
                            }
                            // Items listed under the message, each after a small dot in the primary colour.
                            Column {
                                objectName: "dialogBullets"
                                readonly property var items: root.dialog.bullets ?? []
                                visible: items.length > 0
                                width: parent.width
                                topPadding: Tokens.spacingSmall
                                spacing: Tokens.spacingTiny
                                Repeater {
                                    model: parent.items
                                    Row {
                                        id: bullet
                                        required property string modelData
                                        width: parent.width
                                        spacing: Tokens.spacingSmall
                                        Rectangle {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: 6
                                            height: 6
                                            radius: width / 2
                                            color: Tokens.primary
                                        }
                                        Text {
                                            objectName: "dialogBullet"
                                            width: parent.width - 6 - Tokens.spacingSmall
                                            text: bullet.modelData
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font.family: Tokens.fontFamily
                                            font.pixelSize: Tokens.fontSizeBody
                                            color: DialogStyle.messageColor(root.dark)
                                        }
                                    }
                                }
                            }
                            CardText {
                                objectName: "slashWordMessage"
                                visible: root.slashWord
                                textFormat: Text.RichText
                                font.pixelSize: Tokens.fontSizeBody
                                color: DialogStyle.messageColor(root.dark)
                                text: root.slashWord
                                      ? "<p style=\"margin:0\">" + root.dialog.questionBefore + "\""
                                        + "<span style=\"color:" + Tokens.primary + "; font-size:" + Tokens.fontSizeTitle
                                        + "px; font-weight:bold\">" + root.dialog.wordHtml + "</span>\""
                                        + root.dialog.questionAfter + "</p>"
                                        + "<p style=\"margin-top:" + Tokens.spacingSmall + "px; line-height:160%; font-size:"
                                        + Tokens.fontSizeCaption + "px\">" + root.dialog.note + "</p>"
                                      : ""
                            }
                        }
                    }
                    Row {
                        id: actions
                        // Both buttons as tall as the taller one.
                        readonly property real buttonHeight: Math.max(cancelButton.implicitHeight, confirmButton.implicitHeight)
                        x: Tokens.spacingXXLarge
                        y: card.height - Tokens.spacingXXLarge - actions.height
                        width: card.width - 2 * Tokens.spacingXXLarge
                        spacing: Tokens.spacingMedium
                        DialogActionButton {
                            id: cancelButton
                            objectName: "dialogCancel"
                            width: (parent.width - parent.spacing) / 2
                            height: actions.buttonHeight
                            label: root.dialog.cancelText ?? ""
                            dark: root.dark
                            primary: false
                            flat: root.dialog.cancelAsText ?? false
                            outlined: root.dialog.cancelOutlined ?? false
                            flatLabel: root.dialog.cancelColors ? root.dialog.cancelColors[root.dark ? 1 : 0] : Tokens.primary
                            onTapped: bridge.cancel()
                        }
                        DialogActionButton {
                            id: confirmButton
                            objectName: "dialogConfirm"
                            width: (parent.width - parent.spacing) / 2
                            height: actions.buttonHeight
                            label: root.dialog.confirmText ?? ""
                            dark: root.dark
                            primary: true
                            isDanger: root.dialog.isDanger ?? false
                            accent: root.dialog.confirmColor ?? ((root.dialog.confirmTone ?? "") !== "" ? Tokens.materialTone(root.dialog.confirmTone) : Tokens.primary)
                            flat: root.dialog.confirmAsText ?? false
                            flatLabel: confirmButton.isDanger ? DialogStyle.buttonFill(root.dark, true, true, confirmButton.accent) : confirmButton.accent
                            useGradient: root.slashWord
                            onTapped: bridge.confirm()
                        }
                    }

                    // The mastered-word badge overlaps the card's top edge by half its height, ringed in
                    // the card's colour.
                    Item {
                        id: badge
                        objectName: "slashWordBadge"
                        visible: root.slashWord
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: -badge.height / 2
                        width: 64
                        height: 64
                        GradientSurface {
                            anchors.fill: parent
                            radius: badge.width / 2
                            colors: [Tokens.primary, DialogStyle.badgeGradientEnd()]
                            borderColor: card.color
                            borderWidth: 4
                        }
                        KitIcon {
                            anchors.centerIn: parent
                            name: "bolt"
                            size: 28
                            color: "white"
                        }
                    }
                }
            }
        }

        // Made only while shown (a repeater: this file's components are bound to it, which a Loader
        // cannot instantiate), so the window's start pays nothing for them.
        Repeater {
            model: bridge.showing && root.exportPreview ? 1 : 0
            WordbookExportPreviewDialog {
                dialog: root.dialog
                onConfirmed: bridge.confirm()
                onCancelled: bridge.cancel()
            }
        }
        Repeater {
            model: bridge.showing && root.exportSuccess ? 1 : 0
            WordbookExportSuccessDialog {
                dialog: root.dialog
                onConfirmed: bridge.confirm()
                onCancelled: bridge.cancel()
            }
        }
    }
}
