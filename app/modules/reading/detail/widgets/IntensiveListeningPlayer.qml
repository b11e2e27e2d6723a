pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordLookup
import Zorkamo.Reading

// "精听": the current paragraph large with its words tappable and the spoken word marked, the
// loop, pause, speed and precision switches, follow-reading, and previous, play/pause, next.
SheetScaffold {
    id: root

    readonly property ReadingSheetState reading: root.sheetState as ReadingSheetState
    readonly property ReadingDetailController controller: root.reading ? root.reading.controller : null
    readonly property bool dark: Tokens.dark
    readonly property bool hasParagraph: root.controller !== null && root.controller.currentParagraphIndex >= 0
                                         && root.controller.currentParagraphIndex < root.controller.paragraphs.length
    readonly property string paragraph: root.hasParagraph ? root.controller.paragraphs[root.controller.currentParagraphIndex] : ""

    barrierOpacity: 0.1
    openDuration: ReadingDetailStyle.intensiveOpenMillis()
    closeDuration: ReadingDetailStyle.intensiveCloseMillis()
    panelRadius: Tokens.radiusXXLarge
    panelColor: ReadingDetailStyle.intensiveSheet(root.dark)
    contentHeight: sheetColumn.implicitHeight + 2 * Tokens.spacingLarge
    // At most 70 % of the window, yet on a short window (or with large text) tall enough for the
    // controls and two lines of the paragraph, up to the whole window.
    maxHeightRatio: root.height > 0 ? Math.max(0.7, Math.min(1, root.leastHeight / root.height)) : 0.7

    // What the rows other than the paragraph take, with the gaps between all the rows.
    readonly property real controlsHeight: headerRow.height + (pauseLine.visible ? pauseLine.implicitHeight + sheetColumn.spacing : 0)
                                           + positionLine.implicitHeight + toolRow.height + transportRow.implicitHeight
                                           + 4 * sheetColumn.spacing
    readonly property real paragraphRoom: Math.max(0, root.height * root.maxHeightRatio - root.handleArea - 2 * Tokens.spacingLarge
                                                       - root.controlsHeight - Tokens.spacingMedium)
    // The paragraph's first two lines (all of it when shorter), as laid out at the text's size.
    readonly property real paragraphLeast: {
        const lines = paragraphText.label ? paragraphText.label.lineCount : 0
        return lines > 0 ? paragraphText.implicitHeight * Math.min(2, lines) / lines : paragraphText.implicitHeight
    }
    readonly property real leastHeight: root.handleArea + 2 * Tokens.spacingLarge + root.controlsHeight + Tokens.spacingMedium
                                        + (root.hasParagraph ? root.paragraphLeast : ReadingDetailStyle.intensivePlaceholderHeight())

    function _showExitConfirmDialog() { exitDialog.open() }

    // The page went away: nothing to play.
    onControllerChanged: if (root.controller === null) root.sheetState.requestClose()

    Column {
        id: sheetColumn
        x: Tokens.spacingLarge
        width: root.body.width - 2 * Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        // The header row: the close button on the drag handle's line, at the right (the handle is
        // the sheet frame's, centred above the body).
        Item {
            id: headerRow
            width: sheetColumn.width
            height: Tokens.spacingTiny
            Text {
                anchors.right: parent.right
                // On the handle's line, yet never above the sheet's top edge.
                y: Math.max(0, (root.handleArea - height) / 2) - root.handleArea
                text: "close"
                font.family: ReadingDetailStyle.iconFamily()
                font.pixelSize: Tokens.iconSizeLarge
                color: Tokens.alpha(Tokens.dark ? "white" : "black", Tokens.dark ? 0.7 : 0.87 * 0.7)
                MouseArea {
                    objectName: "intensiveClose"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    ToolTip.visible: containsMouse
                    ToolTip.text: "关闭"
                    onClicked: root._showExitConfirmDialog()
                }
            }
        }

        // The paragraph takes the height the other rows leave in the sheet at its tallest, and
        // scrolls when it needs more.
        Flickable {
            objectName: "intensiveParagraphArea"
            width: sheetColumn.width
            height: (root.hasParagraph ? Math.min(paragraphText.implicitHeight, root.paragraphRoom) : ReadingDetailStyle.intensivePlaceholderHeight())
                    + Tokens.spacingMedium
            contentHeight: paragraphText.implicitHeight
            clip: true
            ClickableText {
                id: paragraphText
                objectName: "intensiveText"
                visible: root.hasParagraph
                width: parent.width
                text: root.paragraph
                articleWords: true
                dottedUnderline: true
                underlineOpacity: 0.2
                wordTint: ReadingDetailStyle.intensiveText(root.dark)
                color: ReadingDetailStyle.intensiveText(root.dark)
                highlightedWord: root.controller ? root.controller.currentWordIndex : -1
                horizontalAlignment: Text.AlignHCenter
                lineHeight: 1.6
                font: Qt.font({ family: WordWidgetRules.russianFontFamily, pixelSize: ReadingDetailStyle.intensiveTextSize(),
                                weight: Font.Medium })
                onWordTapped: word => WordQueryOpener.open(word)
            }
            Text {
                visible: !root.hasParagraph
                width: parent.width
                height: ReadingDetailStyle.intensivePlaceholderHeight()
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "准备播放..."
                color: Tokens.secondaryText
                font.family: Tokens.fontFamily
            }
        }

        Text {
            id: pauseLine
            objectName: "intensivePause"
            visible: root.controller !== null && root.controller.readingStatus.indexOf("停顿") >= 0
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.controller ? root.controller.readingStatus : ""
            color: Tokens.primary
            font.bold: true
            font.pixelSize: Tokens.fontSizeCaption
            font.family: Tokens.fontFamily
        }
        Text {
            id: positionLine
            objectName: "intensivePosition"
            anchors.horizontalCenter: parent.horizontalCenter
            // Past the last paragraph (after a finished reading) the position stays at the last one.
            text: root.controller ? Math.min(root.controller.currentParagraphIndex + 1, root.controller.paragraphs.length)
                                    + " / " + root.controller.paragraphs.length : ""
            color: Tokens.secondaryText
            // The Latin face's digits are all one width (tabular), so the line keeps still as the
            // number changes; Qt 6.4 offers no switch for the "tnum" feature itself.
            font.family: WordWidgetRules.russianFontFamily
            font.pixelSize: Tokens.fontSizeSmall
        }

        // Loop, pause, speed, precision; follow-reading at the right.
        Item {
            id: toolRow
            width: sheetColumn.width
            height: Tokens.actionButtonSize
            Row {
                spacing: Tokens.spacingSmall
                anchors.verticalCenter: parent.verticalCenter
                IntensiveToolButton {
                    objectName: "intensiveLoop"
                    label: root.controller && root.controller.isLoopSingle ? "repeat_one" : "repeat"
                    iconFont: true
                    iconSize: Tokens.glyphSizeSmall
                    active: root.controller !== null && root.controller.isLoopSingle
                    tip: root.controller && root.controller.isLoopSingle ? "单句循环" : "顺序播放"
                    onClicked: root.controller.togglePlayMode()
                }
                IntensiveToolButton {
                    objectName: "intensiveInterval"
                    label: (root.controller ? root.controller.intervalSeconds : 0) + "s"
                    active: root.controller !== null && root.controller.intervalSeconds > 0
                    onClicked: root.controller.toggleInterval()
                }
                IntensiveToolButton {
                    objectName: "intensiveSpeed"
                    label: ReadingDetailStyle.speedText(root.controller ? root.controller.readingRate : 0)
                    leadingIcon: "speed"
                    tip: "语速调节"
                    // The menu opens above the chip.
                    onClicked: speedMenu.popup(0, -ReadingDetailStyle.speedMenuLift())
                    Menu {
                        id: speedMenu
                        // In the page's colours, so the entries read in the dark look too.
                        palette.window: Tokens.card
                        palette.base: Tokens.card
                        // Opens on the current speed.
                        onAboutToShow: speedMenu.currentIndex = ReadingDetailStyle.speedIndex(root.controller ? root.controller.readingRate : 0)
                        Repeater {
                            model: ReadingDetailStyle.speedChoices()
                            delegate: MenuItem {
                                id: speedItem
                                required property var modelData
                                required property int index
                                readonly property bool current: root.controller !== null
                                                                && speedItem.index === ReadingDetailStyle.speedIndex(root.controller.readingRate)
                                text: modelData.label
                                font.bold: current
                                implicitHeight: Tokens.actionButtonSize
                                onTriggered: root.controller.setReadingRate(modelData.value)
                                // The entry under the keys (the current speed as the menu opens),
                                // lightly tinted so the current one's primary text stays clear.
                                background: Rectangle {
                                    color: speedItem.highlighted ? Tokens.alpha(Tokens.primary, 0.12) : "transparent"
                                }
                                // The current speed in the primary colour, its check mark at the
                                // entry's right end.
                                // No id inside the deferred item: the size is read off its first child.
                                contentItem: Item {
                                    implicitWidth: children[0].implicitWidth + Tokens.spacingSmall + Tokens.iconSizeSmall
                                    implicitHeight: children[0].implicitHeight
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: speedItem.text
                                        font: speedItem.font
                                        color: speedItem.current ? Tokens.primary : Tokens.text
                                    }
                                    AppIcon {
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: speedItem.current
                                        name: "check"
                                        size: Tokens.iconSizeSmall
                                        color: Tokens.primary
                                    }
                                }
                            }
                        }
                    }
                }
                IntensiveToolButton {
                    objectName: "intensivePrecision"
                    label: "gps_fixed"
                    iconFont: true
                    iconSize: Tokens.glyphSizeSmall
                    active: root.controller !== null && root.controller.isPrecisionMode
                    tip: root.controller && root.controller.isPrecisionMode ? "精准模式: 开启" : "精准模式: 关闭"
                    onClicked: root.controller.togglePrecisionMode()
                }
            }
            IntensiveToolButton {
                objectName: "intensiveFollowReading"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: "mic"
                iconFont: true
                iconSize: Tokens.glyphSizeSmall
                active: true
                tip: "跟读评测"
                onClicked: if (root.hasParagraph) root.controller.followRead(root.controller.currentParagraphIndex, root.paragraph)
            }
        }

        // Previous, play/pause, next.
        Row {
            id: transportRow
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Tokens.spacingHuge
            IntensiveToolButton {
                objectName: "intensivePrevious"
                anchors.verticalCenter: parent.verticalCenter
                label: "skip_previous"
                iconFont: true
                iconSize: Tokens.actionButtonSize
                onClicked: root.controller.previous()
            }
            Rectangle {
                objectName: "intensivePlay"
                width: ReadingDetailStyle.intensivePlayButton()
                height: width
                radius: width / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tokens.primary }
                    GradientStop { position: 1; color: Tokens.secondary }
                }
                Text {
                    anchors.centerIn: parent
                    text: root.controller && root.controller.isPlaying ? "pause" : "play_arrow"
                    font.family: ReadingDetailStyle.iconFamily()
                    font.pixelSize: parent.width / 2
                    color: "white"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.controller.playPause()
                }
            }
            IntensiveToolButton {
                objectName: "intensiveNext"
                anchors.verticalCenter: parent.verticalCenter
                label: "skip_next"
                iconFont: true
                iconSize: Tokens.actionButtonSize
                onClicked: root.controller.next()
            }
        }
    }

    // The exit confirmation, in the look of the app's dialogs: a rounded card, a title with the
    // orange leave badge, and the quiet "取消" beside the orange "确认退出".
    Dialog {
        id: exitDialog
        objectName: "intensiveExitDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min((parent ? parent.width : 400) - 2 * Tokens.spacingXXLarge, 400)
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        padding: Tokens.spacingXLarge
        Overlay.modal: ModalBackdrop {}
        background: Rectangle {
            radius: ReadingDetailStyle.exitDialogRadius()
            color: ReadingDetailStyle.exitDialogFill(root.dark)
        }
        contentItem: Column {
            spacing: Tokens.spacingLarge
            Row {
                spacing: Tokens.spacingMedium
                Rectangle {
                    width: Tokens.iconSizeLarge + Tokens.spacingSmall
                    height: width
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(ReadingDetailStyle.exitOrange(), 0.12)
                    Text {
                        anchors.centerIn: parent
                        text: "logout"
                        font.family: ReadingDetailStyle.iconFamily()
                        font.pixelSize: Tokens.iconSizeMedium
                        color: ReadingDetailStyle.exitOrange()
                    }
                }
                Text {
                    objectName: "intensiveExitTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "退出精听"
                    textFormat: Text.PlainText
                    color: Tokens.text
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                }
            }
            Text {
                width: parent.width
                text: "确定要退出精听模式吗？"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
            }
            Row {
                width: parent.width
                spacing: Tokens.spacingMedium
                DialogActionButton {
                    objectName: "intensiveExitCancel"
                    width: (parent.width - parent.spacing) / 2
                    label: "取消"
                    dark: root.dark
                    primary: false
                    onTapped: exitDialog.reject()
                }
                DialogActionButton {
                    objectName: "intensiveExitConfirm"
                    width: (parent.width - parent.spacing) / 2
                    label: "确认退出"
                    dark: root.dark
                    primary: true
                    color: ReadingDetailStyle.exitOrange()
                    onTapped: exitDialog.accept()
                }
            }
        }
        onAccepted: root.dismiss()
    }
}
