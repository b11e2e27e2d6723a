pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.CheckIn

// The frame of the check-in dialogs: a rounded box (at most `maxWidth` by `maxHeight`, 24 from
// the window's edges) with the title (on one line, over more at a large text size) and a close button, the content scrolling when
// it does not fit, and the bottom action below it (or 24 of space). A tap on the dimmed barrier
// closes it like the close button.
Popup {
    id: root

    property string title: ""
    property real maxWidth: 340
    property real maxHeight: 600
    default property alias content: body.data
    property alias bottomAction: bottom.data
    // Set by a dialog that shows its bottom action.
    property bool hasBottomAction: false
    // A glyph shown before the title in a box tinted with the primary colour, over a thin line
    // under the header; none by default.
    property string titleIcon: ""

    signal closeRequested()

    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Each opening is a new dialog: it starts at the top, not where the last one was scrolled.
    onAboutToShow: scroller.contentY = scroller.originY
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(root.maxWidth, (parent ? parent.width : root.maxWidth) - 2 * Tokens.spacingXXLarge)
    height: Math.min(root.maxHeight, (parent ? parent.height : root.maxHeight) - 2 * Tokens.spacingXXLarge,
                     header_.y + header_.height + Tokens.spacingMedium + body.implicitHeight + bottom.height
                     + Tokens.spacingXXLarge)
    padding: 0
    onClosed: root.closeRequested()

    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: CheckInStyle.surface(Tokens.dark)
    }

    contentData: [
        Item {
            id: header_
            x: Tokens.spacingXXLarge
            y: Tokens.spacingLarge
            width: parent.width - 2 * Tokens.spacingXXLarge
            height: Math.max(titleText.implicitHeight, titleIconBox.height) + Tokens.spacingSmall
            Rectangle {
                visible: root.titleIcon !== ""
                anchors.top: parent.bottom
                anchors.topMargin: Tokens.spacingTiny
                width: parent.width
                height: 1
                color: CheckInStyle.divider(Tokens.dark)
            }
            Rectangle {
                id: titleIconBox
                visible: root.titleIcon !== ""
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: root.titleIcon !== "" ? 32 : 0
                height: 32
                radius: Tokens.radiusSmall
                color: Tokens.alpha(Tokens.primary, 0.1)
                AppIcon {
                    anchors.centerIn: parent
                    name: root.titleIcon
                    size: Tokens.iconSizeMedium
                    color: Tokens.primary
                }
            }
            Text {
                id: titleText
                objectName: "dialogTitle"
                anchors.left: titleIconBox.right
                anchors.leftMargin: root.titleIcon !== "" ? Tokens.spacingMedium : 0
                anchors.right: close.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                // A large text size breaks a long title before the close button instead of cutting it.
                wrapMode: Text.Wrap
                font.pixelSize: CheckInStyle.headerSize
                font.bold: true
                font.family: Tokens.fontFamily
                color: CheckInStyle.heading(Tokens.dark)
            }
            AppIcon {
                id: close
                objectName: "dialogClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: CheckInStyle.icon("close")
                size: Tokens.iconSizeMedium
                color: CheckInStyle.faint(Tokens.dark)
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -Tokens.spacingSmall
                    onClicked: root.close()
                }
            }
        },
        Flickable {
            id: scroller
            x: Tokens.spacingXXLarge
            anchors.top: header_.bottom
            anchors.topMargin: Tokens.spacingMedium
            anchors.bottom: bottom.top
            anchors.bottomMargin: root.hasBottomAction ? 0 : Tokens.spacingXXLarge
            width: parent.width - 2 * Tokens.spacingXXLarge
            clip: true
            boundsBehavior: Flickable.DragAndOvershootBounds
            contentHeight: body.implicitHeight
            Column {
                id: body
                width: scroller.width
                spacing: Tokens.spacingMedium
            }
        },
        // The bottom action, 24 from the content above it and from the box's edges.
        Column {
            id: bottom
            x: Tokens.spacingXXLarge
            anchors.bottom: parent.bottom
            anchors.bottomMargin: root.hasBottomAction ? Tokens.spacingXXLarge : 0
            width: parent.width - 2 * Tokens.spacingXXLarge
            topPadding: root.hasBottomAction ? Tokens.spacingXXLarge : 0
            height: root.hasBottomAction ? implicitHeight : 0
        }
    ]
}
