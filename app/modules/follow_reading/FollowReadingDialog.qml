pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.FollowReading

// "发音准确测评": the reference text, hearing it, recording and the score. A pure view over
// `dialogState` (the caller's values); a tap outside or the close button closes it.
Item {
    id: root

    required property FollowReadingDialogState dialogState
    readonly property bool dark: Tokens.dark
    readonly property color accent: Tokens.primary
    readonly property color titleColor: root.dark ? "white" : FollowReadingDialogStyle.lightTitle()
    readonly property color recordColor: FollowReadingDialogStyle.recordColor()
    readonly property color doneColor: FollowReadingDialogStyle.doneColor()
    readonly property color errorColor: FollowReadingDialogStyle.errorColor()
    readonly property real cornerRadius: FollowReadingDialogStyle.cardRadius()
    readonly property real inset: Tokens.spacingXLarge
    // What had the keyboard when the dialog opened.
    property Item keyboardBefore: null

    // The window's content under the popup layer: the lowest item with a size beside the overlay.
    function windowContent(): Item {
        const overlay = Overlay.overlay
        const window = overlay ? overlay.parent : null
        if (!window)
            return null
        const siblings = window.children
        let lowest = null
        for (let i = 0; i < siblings.length; ++i) {
            const item = siblings[i]
            if (item !== overlay && item.width > 0 && item.height > 0 && (lowest === null || item.z < lowest.z))
                lowest = item
        }
        return lowest
    }

    function ink(opacity: real): color {
        return Tokens.alpha(root.dark ? "white" : "black", opacity)
    }

    Connections {
        target: root.dialogState
        function onCloseRequested() { popup.close() }
    }

    Popup {
        id: popup
        objectName: "followReadingDialog"
        parent: Overlay.overlay
        modal: true
        // The keyboard is the dialog's while it is open: Escape closes it, and no key reaches the
        // page below (the e-book reader would turn its pages behind the dialog).
        focus: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        anchors.centerIn: Overlay.overlay
        padding: 0
        width: Math.min(FollowReadingDialogStyle.maxWidth(),
                        (popup.parent ? popup.parent.width : FollowReadingDialogStyle.maxWidth()) * FollowReadingDialogStyle.widthShare())
        height: Math.min(card.implicitHeight,
                         (popup.parent ? popup.parent.height : card.implicitHeight) * FollowReadingDialogStyle.heightShare())
        Component.onCompleted: {
            root.keyboardBefore = root.Window.activeFocusItem
            popup.open()
        }
        onClosed: {
            // The keyboard goes back to where it was before the dialog took it.
            if (root.keyboardBefore)
                root.keyboardBefore.forceActiveFocus()
            root.dialogState.close()
        }

        // Only what lies behind the card's rounded box is blurred; around it the window is dimmed.
        Overlay.modal: Rectangle {
            color: Tokens.alpha("black", 0.35)
        }

        background: Item {
            // The card's deep shadow, below it: the background's own box (at the origin), since an
            // id inside a deferred property is refused.
            ShadowOf {
                target: parent
                shadow: ({color: Tokens.alpha("black", 0.3), x: 0, y: 20, blur: 40, spread: 0})
                cornerRadius: root.cornerRadius
            }
            BackdropBlur {
                objectName: "followReadingBlur"
                anchors.fill: parent
                backdrop: root.windowContent()
                sigma: FollowReadingDialogStyle.blurSigma()
                radius: root.cornerRadius
                // The popup's own item: it moves when the window is resized.
                follow: parent ? parent.parent : null
            }
            Rectangle {
                anchors.fill: parent
                radius: root.cornerRadius
                color: root.dark ? Tokens.alpha(FollowReadingDialogStyle.darkCard(), 0.95) : Tokens.alpha("white", 0.95)
                border.width: 2
                border.color: root.dark ? Tokens.alpha("white", 0.15) : Tokens.alpha(root.accent, 0.2)
            }
        }

        Item {
            id: card
            anchors.fill: parent
            // The popup closes itself at Escape; the Back key closes it the same way.
            focus: true
            Keys.onBackPressed: event => {
                event.accepted = true
                root.dialogState.close()
            }
            implicitHeight: header.height + content.implicitHeight + 2 * root.inset + actions.height

            // Header: microphone badge, title, close (top corners rounded).
            Item {
                id: header
                width: card.width
                height: Tokens.appBarHeight
                clip: true
                Rectangle {
                    width: parent.width
                    height: parent.height + root.cornerRadius
                    radius: root.cornerRadius
                    color: root.dark ? Tokens.alpha("white", 0.05) : Tokens.alpha(root.accent, 0.05)
                }

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: root.inset
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Tokens.spacingMedium

                    Rectangle {
                        width: Tokens.controlSize
                        height: Tokens.controlSize
                        radius: width / 2
                        color: Tokens.alpha(root.accent, 0.15)
                        Text {
                            anchors.centerIn: parent
                            text: "mic"
                            font.family: FollowReadingDialogStyle.iconFamily()
                            font.pixelSize: Tokens.iconSizeLarge
                            color: root.accent
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "发音准确测评"
                        font.family: Tokens.fontFamily
                        font.pixelSize: FollowReadingDialogStyle.titleSize()
                        font.bold: true
                        color: root.titleColor
                    }
                }
                Text {
                    id: closeIcon
                    anchors.right: parent.right
                    anchors.rightMargin: root.inset
                    anchors.verticalCenter: parent.verticalCenter
                    text: "close"
                    font.family: FollowReadingDialogStyle.iconFamily()
                    font.pixelSize: Tokens.iconSizeMedium
                    color: root.ink(0.6)
                    MouseArea {
                        objectName: "followReadingClose"
                        anchors.fill: parent
                        anchors.margins: -Tokens.spacingSmall
                        cursorShape: Qt.PointingHandCursor
                        hoverEnabled: true
                        ToolTip.visible: containsMouse
                        ToolTip.text: "关闭"
                        onClicked: root.dialogState.close()
                    }
                }
            }

            Flickable {
                id: body
                anchors.top: header.bottom
                anchors.bottom: actions.top
                width: card.width
                contentHeight: content.implicitHeight + 2 * root.inset
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: content
                    x: root.inset
                    y: root.inset
                    width: body.width - 2 * root.inset
                    spacing: Tokens.spacingLarge

                    Text {
                        text: "原文"
                        font.family: Tokens.fontFamily
                        font.pixelSize: FollowReadingDialogStyle.labelSize()
                        font.weight: Font.DemiBold
                        color: root.ink(0.6)
                    }

                    // The reference text, scrolling inside its box when long.
                    Rectangle {
                        width: content.width
                        height: Math.min(refText.implicitHeight + 2 * Tokens.spacingLarge, FollowReadingDialogStyle.textBoxMaxHeight())
                        radius: FollowReadingDialogStyle.boxRadius()
                        color: root.dark ? Tokens.alpha("black", 0.2) : Tokens.alpha(FollowReadingDialogStyle.neutralGrey(), 0.05)
                        border.width: 1
                        border.color: root.dark ? Tokens.alpha("white", 0.1) : Tokens.alpha("black", 0.08)
                        clip: true
                        Flickable {
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingLarge
                            contentHeight: refText.implicitHeight
                            boundsBehavior: Flickable.StopAtBounds
                            Text {
                                id: refText
                                objectName: "followReadingText"
                                width: parent.width
                                text: root.dialogState.text
                                wrapMode: Text.Wrap
                                lineHeight: 1.5
                                textFormat: Text.PlainText
                                font.family: Tokens.russianFontFamily
                                font.pixelSize: FollowReadingDialogStyle.textSize()
                                color: root.dark ? "white" : FollowReadingDialogStyle.lightTitle()
                            }
                        }
                    }

                    // Recording status: recording, idle or recorded.
                    Rectangle {
                        id: status
                        objectName: "followReadingStatus_" + root.dialogState.statusKind
                        readonly property string kind: root.dialogState.statusKind
                        readonly property color tint: status.kind === "recording" ? root.recordColor : root.doneColor
                        width: content.width
                        height: statusRow.implicitHeight + 2 * Tokens.spacingLarge
                        radius: FollowReadingDialogStyle.panelRadius()
                        color: status.kind === "idle" ? (root.dark ? Tokens.alpha("white", 0.05) : Tokens.alpha(FollowReadingDialogStyle.neutralGrey(), 0.05))
                                                      : Tokens.alpha(status.tint, 0.1)
                        border.width: status.kind === "idle" ? 1 : 2
                        border.color: status.kind === "idle" ? (root.dark ? Tokens.alpha("white", 0.1) : Tokens.alpha("black", 0.08))
                                                             : Tokens.alpha(status.tint, 0.3)

                        Row {
                            id: statusRow
                            x: Tokens.spacingLarge
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Tokens.spacingMedium

                            Item {
                                width: Tokens.iconSizeMedium
                                height: Tokens.iconSizeMedium
                                anchors.verticalCenter: parent.verticalCenter
                                Rectangle {
                                    id: dot
                                    visible: status.kind === "recording"
                                    anchors.centerIn: parent
                                    width: 10
                                    height: 10
                                    radius: width / 2
                                    color: root.recordColor
                                    NumberAnimation on scale {
                                        running: status.kind === "recording"
                                        from: 0.8
                                        to: 1.2
                                        duration: FollowReadingDialogStyle.pulseMillis()
                                    }
                                }
                                Text {
                                    visible: status.kind !== "recording"
                                    anchors.centerIn: parent
                                    text: status.kind === "idle" ? "info" : "check_circle"
                                    font.family: FollowReadingDialogStyle.iconFamily()
                                    font.pixelSize: Tokens.iconSizeMedium
                                    color: status.kind === "idle" ? root.ink(0.5) : root.doneColor
                                }
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                width: content.width - 3 * Tokens.spacingLarge - Tokens.iconSizeMedium
                                Text {
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    text: status.kind === "recording" ? "正在测评..."
                                          : status.kind === "idle" ? "先听原文，然后点击跟读测评按钮" : "测评完成"
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: status.kind === "idle" ? FollowReadingDialogStyle.hintSize() : FollowReadingDialogStyle.statusSize()
                                    font.weight: status.kind === "idle" ? Font.Normal : Font.DemiBold
                                    color: status.kind === "idle" ? root.ink(0.6) : status.tint
                                }
                                Text {
                                    objectName: "followReadingClock"
                                    visible: status.kind === "recording"
                                    text: root.dialogState.durationText
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: FollowReadingDialogStyle.clockSize()
                                    font.bold: true
                                    color: root.ink(0.8)
                                }
                                Text {
                                    visible: status.kind === "recorded"
                                    text: root.dialogState.recordedHint
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: FollowReadingDialogStyle.labelSize()
                                    color: root.ink(0.6)
                                }
                            }
                        }
                    }

                    // The error of the last evaluation.
                    Rectangle {
                        objectName: "followReadingError"
                        visible: root.dialogState.resultKind === "error"
                        width: content.width
                        height: errorRow.implicitHeight + 2 * Tokens.spacingLarge
                        radius: FollowReadingDialogStyle.panelRadius()
                        color: Tokens.alpha(root.errorColor, 0.1)
                        border.width: 2
                        border.color: Tokens.alpha(root.errorColor, 0.3)
                        Row {
                            id: errorRow
                            x: Tokens.spacingLarge
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Tokens.spacingMedium
                            Text {
                                text: "error"
                                font.family: FollowReadingDialogStyle.iconFamily()
                                font.pixelSize: Tokens.iconSizeMedium
                                color: root.errorColor
                            }
                            Text {
                                objectName: "followReadingErrorText"
                                width: content.width - 3 * Tokens.spacingLarge - Tokens.iconSizeMedium
                                wrapMode: Text.Wrap
                                text: root.dialogState.errorText
                                font.family: Tokens.fontFamily
                                font.pixelSize: FollowReadingDialogStyle.hintSize()
                                color: root.errorColor
                            }
                        }
                    }

                    // The score card, in the grade colour of the overall score.
                    Rectangle {
                        id: scores
                        objectName: "followReadingScores"
                        readonly property color tint: root.dialogState.bandColor
                        visible: root.dialogState.resultKind === "scores"
                        width: content.width
                        height: scoreColumn.implicitHeight + 2 * root.inset
                        radius: FollowReadingDialogStyle.boxRadius()
                        color: "transparent"
                        border.width: 2
                        border.color: root.dark ? Tokens.alpha("white", 0.1) : Tokens.alpha(scores.tint, 0.2)
                        // The fill runs from the top left corner to the bottom right one, under
                        // the border.
                        RoundedClip {
                            anchors.fill: parent
                            z: -1
                            radius: scores.radius
                            DiagonalGradient {
                                anchors.fill: parent
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: root.dark ? Tokens.alpha("white", 0.05) : Tokens.alpha(scores.tint, 0.08) }
                                    GradientStop { position: 1; color: root.dark ? Tokens.alpha("white", 0.02) : Tokens.alpha(scores.tint, 0.03) }
                                }
                            }
                        }

                        Column {
                            id: scoreColumn
                            x: root.inset
                            y: root.inset
                            width: scores.width - 2 * root.inset
                            spacing: Tokens.spacingMedium

                            Item {
                                id: overallHead
                                // Where the caption and the pill do not fit side by side (a narrow
                                // phone at a large text size) the pill keeps the right end on a line
                                // of its own under the caption.
                                readonly property bool stacked: overallCaption.implicitWidth + Tokens.spacingMedium + pill.width > width
                                width: scoreColumn.width
                                height: overallHead.stacked ? overallCaption.implicitHeight + Tokens.spacingSmall + pill.height : pill.height
                                Text {
                                    id: overallCaption
                                    objectName: "followReadingOverallCaption"
                                    y: overallHead.stacked ? 0 : (overallHead.height - height) / 2
                                    text: "综合评分"
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: FollowReadingDialogStyle.statusSize()
                                    font.weight: Font.DemiBold
                                    color: root.ink(0.7)
                                }
                                Rectangle {
                                    id: pill
                                    objectName: "followReadingOverallPill"
                                    anchors.right: parent.right
                                    y: overallHead.stacked ? overallCaption.implicitHeight + Tokens.spacingSmall : 0
                                    width: pillRow.implicitWidth + 2 * Tokens.spacingLarge
                                    height: pillRow.implicitHeight + Tokens.spacingMedium
                                    radius: FollowReadingDialogStyle.pillRadius()
                                    color: Tokens.alpha(scores.tint, 0.15)
                                    border.width: 1.5
                                    border.color: Tokens.alpha(scores.tint, 0.3)
                                    Row {
                                        id: pillRow
                                        anchors.centerIn: parent
                                        spacing: Tokens.spacingTiny
                                        // The score is the row's tallest text: it sets the row's
                                        // height and the others stand on its baseline, so it stays
                                        // inside the pill at every text size.
                                        Text {
                                            id: overall
                                            objectName: "followReadingOverall"
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: root.dialogState.overallText
                                            font.family: Tokens.fontFamily
                                            font.pixelSize: FollowReadingDialogStyle.scoreSize()
                                            font.bold: true
                                            color: scores.tint
                                        }
                                        Text {
                                            id: unit
                                            anchors.baseline: overall.baseline
                                            text: " 分"
                                            font.family: Tokens.fontFamily
                                            font.pixelSize: FollowReadingDialogStyle.statusSize()
                                            color: scores.tint
                                        }
                                        Text {
                                            objectName: "followReadingBand"
                                            anchors.baseline: overall.baseline
                                            text: root.dialogState.bandLabel
                                            font.family: Tokens.fontFamily
                                            font.pixelSize: FollowReadingDialogStyle.labelSize()
                                            font.weight: Font.DemiBold
                                            color: scores.tint
                                        }
                                    }
                                }
                            }
                            Rectangle {
                                width: scoreColumn.width
                                height: 1
                                color: Tokens.alpha(scores.tint, 0.2)
                            }
                            Column {
                                id: partList
                                // The labels' column: 80, or as wide as the widest label needs
                                // (a large text size makes 发音准确度 wider than 80).
                                readonly property real labelWidth: {
                                    let widest = 0
                                    for (let i = 0; i < partRepeater.count; ++i) {
                                        const part = partRepeater.itemAt(i) as FollowReadingScoreRow
                                        if (part)
                                            widest = Math.max(widest, part.labelNeed + Tokens.spacingSmall)
                                    }
                                    return Math.max(80, widest)
                                }
                                width: scoreColumn.width
                                spacing: FollowReadingDialogStyle.gap()
                                Repeater {
                                    id: partRepeater
                                    model: root.dialogState.partRows
                                    // The row role fills the row's `row`.
                                    delegate: FollowReadingScoreRow {
                                        width: scoreColumn.width
                                        labelWidth: partList.labelWidth
                                        tint: scores.tint
                                        dark: root.dark
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // Actions: hear the text, then record / stop / play the recording and evaluate again.
            Item {
                id: actions
                anchors.bottom: parent.bottom
                width: card.width
                height: actionColumn.implicitHeight + 2 * root.inset
                clip: true
                Rectangle {
                    y: -root.cornerRadius
                    width: parent.width
                    height: parent.height + root.cornerRadius
                    radius: root.cornerRadius
                    color: root.dark ? Tokens.alpha("black", 0.2) : Tokens.alpha(FollowReadingDialogStyle.neutralGrey(), 0.03)
                }

                Column {
                    id: actionColumn
                    x: root.inset
                    y: root.inset
                    width: actions.width - 2 * root.inset
                    spacing: FollowReadingDialogStyle.gap()
                    // While the caller's start or stop waits for the engine no button takes a tap.
                    enabled: !root.dialogState.busy

                    FollowReadingActionButton {
                        width: actionColumn.width
                        icon: "volume_up"
                        label: "播放原文"
                        tint: root.accent
                        onClicked: root.dialogState.playText()
                    }
                    FollowReadingActionButton {
                        visible: root.dialogState.actionKind === "stop"
                        width: actionColumn.width
                        icon: "stop_circle"
                        label: "停止测评"
                        tint: root.recordColor
                        onClicked: root.dialogState.stopRecording()
                    }
                    FollowReadingActionButton {
                        visible: root.dialogState.actionKind === "start"
                        width: actionColumn.width
                        icon: "mic"
                        label: "跟读测评"
                        tint: root.recordColor
                        onClicked: root.dialogState.startRecording()
                    }
                    Row {
                        visible: root.dialogState.actionKind === "replay"
                        width: actionColumn.width
                        spacing: FollowReadingDialogStyle.gap()
                        FollowReadingActionButton {
                            width: (actionColumn.width - FollowReadingDialogStyle.gap()) / 2
                            icon: "play_circle_outline"
                            label: "播放录音"
                            tint: root.doneColor
                            onClicked: root.dialogState.playRecording()
                        }
                        FollowReadingActionButton {
                            width: (actionColumn.width - FollowReadingDialogStyle.gap()) / 2
                            icon: "mic"
                            label: "重新测评"
                            tint: root.recordColor
                            onClicked: root.dialogState.startRecording()
                        }
                    }
                }
            }
        }
    }
}
