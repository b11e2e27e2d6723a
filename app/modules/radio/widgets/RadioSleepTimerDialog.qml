pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.Radio

// The sleep timer sheet: the running countdown with its progress and cancel button while one runs,
// and the six durations. A duration starts the countdown (replacing a running one), closes the
// sheet and announces itself through `started`; the countdown belongs to the service and goes on
// after the sheet closes.
Popup {
    id: root

    required property RadioSleepTimerService timer

    // A duration was chosen: the page shows its snackbar.
    signal started(int minutes)

    function show() {
        root.open()
    }

    readonly property color sheetColor: Tokens.card
    readonly property color tone: Tokens.primary

    objectName: "radioSleepTimerPopup"
    parent: Overlay.overlay
    modal: true
    Overlay.modal: Rectangle { color: Tokens.alpha("black", 0.5) }
    // Takes the keyboard focus as it opens, so that Escape (going back) reaches it.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, Tokens.contentWidthMedium) : Tokens.contentWidthNarrow
    // As tall as its content and no taller than the window: on a short one the countdown and the
    // durations scroll under the header.
    height: Math.min(sheet.implicitHeight + Tokens.spacingLarge * 2, parent ? parent.height : sheet.implicitHeight)
    x: parent ? (parent.width - width) / 2 : 0
    // Dragged down, the sheet follows the finger.
    y: parent ? parent.height - height + sheetDrag.offset : 0
    // Each opening starts at rest, scrolled to its top.
    onAboutToShow: {
        sheetDrag.reset()
        body.cancelFlick()
        body.contentY = 0
    }
    padding: Tokens.spacingLarge
    background: Rectangle {
        color: root.sheetColor
        radius: Tokens.radiusXXLarge
        // Square bottom corners under the rounded top ones.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: root.sheetColor
        }
    }

    Item {
        id: sheet
        objectName: "radioSleepSheet"
        width: root.availableWidth
        height: root.availableHeight
        implicitHeight: top.implicitHeight + Tokens.spacingLarge + panels.implicitHeight
        // A drag down anywhere on the sheet, its durations and buttons included, moves it: past a
        // quarter of its height, or on a quick swipe, it closes; short of that it goes back. Once
        // the durations scroll, a drag on them is theirs; the handle and header, the margins and
        // the foot still move the sheet.
        SheetDragHandler {
            id: sheetDrag
            // The sheet's padding lies around the item this sits in: a drag from the sheet's edges starts here too.
            margin: root.padding
            sheetHeight: root.height
            headerHeight: top.height
            onDismissed: root.close()
        }

        Column {
            id: top
            width: parent.width
            spacing: Tokens.spacingLarge

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Tokens.spacingHuge
                height: Tokens.spacingTiny
                radius: height / 2
                color: Tokens.border
            }

            Item {
                width: parent.width
                height: Math.max(Tokens.controlSize, headerTexts.implicitHeight)
                Rectangle {
                    id: headerTile
                    anchors.verticalCenter: parent.verticalCenter
                    width: Tokens.controlSize
                    height: width
                    radius: Tokens.radiusMedium
                    color: root.tone
                    Text {
                        anchors.centerIn: parent
                        text: "bedtime"
                        color: "white"
                        font.family: "Material Icons"
                        font.pixelSize: Tokens.iconSizeMedium
                    }
                }
                // Beside the tile, wrapping short of the close button.
                Column {
                    id: headerTexts
                    anchors.left: headerTile.right
                    anchors.leftMargin: Tokens.spacingMedium
                    anchors.right: sleepClose.left
                    anchors.rightMargin: Tokens.spacingSmall
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "sleepTitle"
                        width: headerTexts.width
                        wrapMode: Text.Wrap
                        text: "睡眠定时器"
                        color: Tokens.text
                        font.pixelSize: Tokens.fontSizeTitle
                        font.weight: Font.Bold
                        font.family: Tokens.fontFamily
                    }
                    Text {
                        objectName: "sleepHint"
                        width: headerTexts.width
                        wrapMode: Text.Wrap
                        text: "设置自动关闭电台的时间"
                        color: Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                    }
                }
                RadioIconButton {
                    id: sleepClose
                    objectName: "sleepClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "close"
                    color: Tokens.secondaryText
                    onPressed: root.close()
                }
            }
        }

        Flickable {
            id: body
            objectName: "sleepSheetBody"
            y: top.height + Tokens.spacingLarge
            width: parent.width
            height: parent.height - body.y
            contentHeight: panels.implicitHeight
            // What fits does not rubber-band: a drag on it moves the sheet.
            interactive: body.contentHeight > body.height + 1
            boundsBehavior: Flickable.StopAtBounds
            // Cut to its box only while it scrolls: the tiles' borders run along its edges.
            clip: body.interactive

            Column {
                id: panels
                width: body.width
                spacing: Tokens.spacingLarge

                // The running countdown, while one runs.
                Rectangle {
                    objectName: "sleepRunningPanel"
                    visible: root.timer !== null && root.timer.isActive
                    width: parent.width
                    height: visible ? running.implicitHeight + Tokens.spacingLarge * 2 : 0
                    radius: Tokens.radiusLarge
                    color: Tokens.alpha(root.tone, Tokens.dark ? 0.18 : 0.08)
                    border.width: Tokens.borderWidth
                    border.color: Tokens.alpha(root.tone, 0.3)
                    Column {
                        id: running
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingLarge
                        spacing: Tokens.spacingMedium
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: Tokens.spacingSmall
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "timer"
                                color: root.tone
                                font.family: "Material Icons"
                                font.pixelSize: Tokens.iconSizeSmall
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "定时器运行中"
                                color: root.tone
                                font.pixelSize: Tokens.fontSizeSmall
                                font.weight: Font.DemiBold
                                font.family: Tokens.fontFamily
                            }
                        }
                        Text {
                            objectName: "sleepRemaining"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: root.timer ? root.timer.formattedRemainingTime : ""
                            color: Tokens.text
                            font.pixelSize: Tokens.fontSizeDisplay
                            font.weight: Font.Bold
                            font.family: "Courier"
                        }
                        ProgressBar {
                            id: progressBar
                            objectName: "sleepProgress"
                            width: parent.width
                            from: 0
                            to: 1
                            value: root.timer ? root.timer.progress : 0
                            background: Rectangle {
                                implicitHeight: Tokens.spacingSmall
                                radius: height / 2
                                color: Tokens.alpha(root.tone, 0.15)
                            }
                            contentItem: Item {
                                implicitHeight: Tokens.spacingSmall
                                Rectangle {
                                    width: progressBar.visualPosition * parent.width
                                    height: parent.height
                                    radius: height / 2
                                    color: root.tone
                                }
                            }
                        }
                        Rectangle {
                            objectName: "sleepCancel"
                            width: parent.width
                            height: Tokens.buttonHeight
                            radius: Tokens.radiusMedium
                            color: "transparent"
                            border.width: Tokens.borderWidth
                            border.color: Tokens.error
                            Row {
                                anchors.centerIn: parent
                                spacing: Tokens.spacingSmall
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "cancel"
                                    color: Tokens.error
                                    font.family: "Material Icons"
                                    font.pixelSize: Tokens.iconSizeSmall
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "取消定时器"
                                    color: Tokens.error
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.weight: Font.DemiBold
                                    font.family: Tokens.fontFamily
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: {
                                    if (root.timer)
                                        root.timer.cancelTimer()
                                    root.close()
                                }
                            }
                        }
                    }
                }

                Text {
                    text: "选择时长"
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }

                Flow {
                    id: tiles
                    width: parent.width
                    spacing: Tokens.spacingMedium
                    Repeater {
                        model: root.timer ? root.timer.presets() : []
                        delegate: Rectangle {
                            id: tile
                            required property var modelData
                            objectName: "sleepPreset_" + tile.modelData.minutes
                            width: (tiles.width - tiles.spacing * 2) / 3
                            height: Tokens.buttonHeight * 2
                            radius: Tokens.radiusLarge
                            color: Tokens.alpha(root.tone, Tokens.dark ? 0.14 : 0.06)
                            border.width: Tokens.borderWidth
                            border.color: Tokens.alpha(root.tone, 0.25)
                            Column {
                                anchors.centerIn: parent
                                spacing: Tokens.spacingTiny
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    textFormat: Text.PlainText
                                    text: tile.modelData.icon
                                    color: root.tone
                                    font.family: "Material Icons"
                                    font.pixelSize: Tokens.iconSizeMedium
                                }
                                Text {
                                    objectName: "sleepPresetLabel"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    textFormat: Text.PlainText
                                    text: tile.modelData.label
                                    color: Tokens.text
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.weight: Font.DemiBold
                                    font.family: Tokens.fontFamily
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: {
                                    if (root.timer)
                                        root.timer.startTimer(tile.modelData.minutes)
                                    root.close()
                                    root.started(tile.modelData.minutes)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
