pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.BookResources

// The report sheet of one resource (`BookResourceReportDialog::show`): the resource's title, the
// five reasons as chips, the optional description (200 characters at most) and "提交举报", which
// is enabled once a reason is chosen. The handle and the title row stay while the rest scrolls.
// Dismissing it (a press outside, Escape or Back, a drag down by its handle or title) drops the
// input; a successful report closes it.
Popup {
    id: root

    // What had the keyboard when the sheet opened: it gets it back when the sheet closes.
    property Item keyboardBefore: null
    // How far a drag by the handle or the title has pulled the sheet down: its face and content
    // move, the popup stays where it is.
    property real dragOffset: 0

    // Opens the sheet for the detail page's resource, at the top of its column.
    function show(detailController: QtObject) {
        reportState.reset()
        reportState.setResourceFrom(detailController)
        description.text = ""
        body.contentY = 0
        root.keyboardBefore = root.parent ? root.parent.Window.activeFocusItem : null
        root.open()
    }

    parent: Overlay.overlay
    modal: true
    // The keyboard is the sheet's while it is open: Escape closes it and no key reaches the page.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? parent.width : 0
    height: Math.min(implicitHeight, (parent ? parent.height : 0) * 0.85)
    x: 0
    y: (parent ? parent.height : 0) - height
    padding: Tokens.spacingXLarge
    onAboutToShow: root.dragOffset = 0
    onClosed: {
        root.dragOffset = 0
        reportState.reset()
        if (root.keyboardBefore)
            root.keyboardBefore.forceActiveFocus()
        root.keyboardBefore = null
    }
    // Springs back after a short drag while open.
    Behavior on dragOffset {
        enabled: !sheetDrag.active && root.opened
        NumberAnimation { duration: Tokens.durationShort; easing.type: Easing.OutCubic }
    }

    BookResourceReportState {
        id: reportState
        onSubmitted: root.close()
    }

    background: Rectangle {
        transform: Translate { y: root.dragOffset }
        radius: Tokens.radiusXXLarge
        color: Tokens.card
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    // qmllint disable deferred-property-id
    contentItem: ColumnLayout {
        spacing: Tokens.spacingLarge
        transform: Translate { y: root.dragOffset }
        // Inside the open sheet the keyboard goes here first: Back closes it as Escape does.
        focus: true
        Keys.onBackPressed: event => {
            event.accepted = true
            root.close()
        }

        // A drag down anywhere on the sheet but its text field moves it with the pointer and, past
        // a quarter of its height or let go in a quick swipe down, closes it; a shorter one lets it
        // spring back. It takes over from the taps of the reasons and buttons.
        SheetDragHandler {
            id: sheetDrag
            // The sheet's padding lies around the item this sits in: a drag from the sheet's edges starts here too.
            margin: root.padding
            sheetHeight: root.height
            onOffsetChanged: root.dragOffset = sheetDrag.offset
            onDismissed: root.close()
        }
        // The handle and the title row.
        Column {
            objectName: "reportGrip"
            Layout.fillWidth: true
            spacing: Tokens.spacingLarge
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Tokens.actionButtonSize
                height: Tokens.spacingTiny
                radius: height / 2
                color: Tokens.border
            }
            Row {
                spacing: Tokens.spacingSmall
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "flag"
                    size: Tokens.iconSizeLarge
                    color: Tokens.error
                }
                Text {
                    objectName: "reportTitle"
                    text: "举报资源"
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeTitle
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
            }
        }

        Flickable {
            id: body
            objectName: "reportBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: sheet.implicitHeight
            contentHeight: sheet.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: sheet
                width: parent.width
                spacing: Tokens.spacingLarge

                Row {
                    width: parent.width
                    spacing: Tokens.spacingSmall
                    AppIcon {
                        id: resourceIcon
                        name: "book"
                        size: Tokens.iconSizeMedium
                        color: Tokens.secondaryText
                    }
                    Text {
                        objectName: "reportResource"
                        width: parent.width - resourceIcon.width - parent.spacing
                        text: reportState.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                    }
                }
                Text {
                    text: "举报原因"
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                }
                Flow {
                    width: parent.width
                    spacing: Tokens.spacingSmall
                    Repeater {
                        model: reportState.reasons
                        Rectangle {
                            id: chip
                            required property string modelData
                            required property int index
                            readonly property bool chosen: reportState.selectedReason === chip.modelData
                            objectName: "reason_" + chip.index
                            width: reasonText.implicitWidth + Tokens.spacingXLarge
                            height: reasonText.implicitHeight + Tokens.spacingMedium
                            radius: height / 2
                            color: chip.chosen ? Tokens.alpha(Tokens.error, 0.15) : Tokens.alpha(Tokens.secondaryText, 0.1)
                            border.color: chip.chosen ? Tokens.error : "transparent"
                            Text {
                                id: reasonText
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: chip.modelData
                                color: chip.chosen ? Tokens.error : Tokens.text
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: reportState.chooseReason(chip.modelData)
                            }
                        }
                    }
                }
                Text {
                    text: "详细描述（选填）"
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                }
                // Four lines high; a longer description scrolls in them and follows the cursor.
                ScrollView {
                    objectName: "reportDescriptionBox"
                    width: parent.width
                    height: descriptionLines.lineSpacing * 4 + description.topPadding + description.bottomPadding
                    clip: true
                    TextArea {
                        id: description
                        objectName: "reportDescription"
                        placeholderText: "请详细说明举报原因..."
                        // The style's ink is dark: the dark theme's own on the dark sheet.
                        palette.text: Tokens.dark ? Tokens.text : undefined
                        placeholderTextColor: Tokens.secondaryText
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                        FontMetrics {
                            id: descriptionLines
                            font: description.font
                        }
                        // The box keeps the cursor inside itself; on a short window the box lies low in
                        // the sheet's scrolling column, which follows the cursor too.
                        CaretFollower {
                            field: description
                            margin: Tokens.spacingSmall
                        }
                        // A full field takes nothing more: what was typed goes and the cursor stays where it
                        // was. A paste that would run past the limit from below it keeps its first 200
                        // characters (the end is cut off), the cursor where the paste left it.
                        onTextChanged: {
                            const before = reportState.description
                            const limit = reportState.maxDescriptionLength
                            if (text.length > limit && before.length >= limit) {
                                const back = Math.max(0, cursorPosition - (text.length - before.length))
                                text = before
                                cursorPosition = back
                                return
                            }
                            reportState.description = text
                            if (text !== reportState.description) {
                                const cursor = Math.min(cursorPosition, reportState.description.length)
                                text = reportState.description
                                cursorPosition = cursor
                            }
                        }
                    }
                }
                Text {
                    objectName: "reportCounter"
                    anchors.right: parent.right
                    text: reportState.description.length + "/" + reportState.maxDescriptionLength
                    color: Tokens.secondaryText
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                }
                Rectangle {
                    objectName: "reportSubmit"
                    width: parent.width
                    height: Tokens.buttonHeight
                    radius: Tokens.radiusLarge
                    opacity: reportState.canSubmit || reportState.isSubmitting ? 1 : 0.45
                    color: Tokens.error
                    // The kit's ring in white: the style's busy indicator is a dark speck on the button.
                    ProgressRing {
                        objectName: "reportSubmitSpinner"
                        anchors.centerIn: parent
                        width: Tokens.iconSizeMedium
                        height: Tokens.iconSizeMedium
                        visible: reportState.isSubmitting
                        color: "white"
                    }
                    Text {
                        anchors.centerIn: parent
                        visible: !reportState.isSubmitting
                        text: "提交举报"
                        color: "white"
                        font.pixelSize: Tokens.fontSizeMedium
                        font.weight: Font.DemiBold
                        font.family: Tokens.fontFamily
                    }
                    MouseArea {
                        objectName: "reportSubmitArea"
                        anchors.fill: parent
                        enabled: reportState.canSubmit
                        onClicked: reportState.submit()
                    }
                }
            }
        }
    }
}
