pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordLearning
import Zorkamo.VocabularyLearning

// The spelling stage: the Chinese meaning with a play button, then the word's letters as tiles
// tapped into slots, or a keyboard field, as the learner's setting says; the bottom bar clears,
// steps back and submits. A right answer shows the success overlay until the session moves on; a
// wrong one opens the error sheet with "再次拼写" and "下一个".
Item {
    id: root
    objectName: "spellingStage"

    required property ProgressiveLearningController controller

    readonly property real contentWidth: Math.min(root.width - 2 * Tokens.spacingLarge, 500)
    readonly property font russianTileFont: WordWidgetRules.russianFont(Qt.font({ family: Tokens.fontFamily,
                                                                                  pixelSize: Tokens.fontSizeTitle,
                                                                                  weight: Font.Bold }))

    SpellingStageState {
        id: spelling
        controller: root.controller
        onOpenErrorSheet: errorSheet.open()
        onClearField: {
            for (let i = 0; i < keyboardHolder.count; ++i)
                keyboardHolder.itemAt(i).clearText()
        }
    }

    Text {
        objectName: "spellingEmpty"
        visible: !spelling.hasWord
        anchors.centerIn: parent
        text: "暂无拼写内容"
        textFormat: Text.PlainText
        color: Tokens.secondaryText
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeMedium
    }

    Flickable {
        id: scroll
        objectName: "spellingScroll"
        visible: spelling.hasWord
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + Tokens.spacingLarge + 100
        boundsBehavior: Flickable.DragOverBounds

        // The stage is kept from word to word: each word starts at the top, its meaning in sight.
        // The word itself counts as well as its place, since a slash puts the next word where the
        // slashed one stood.
        readonly property var current: root.controller.currentWord
        readonly property string shownWord: root.controller.wordKey + "|" + (scroll.current.id ?? "") + "|" + (scroll.current.word ?? "")
        onShownWordChanged: {
            scroll.cancelFlick()
            scroll.contentY = scroll.originY
        }

        ColumnLayout {
            id: column
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: scroll.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingXLarge

            ProgressiveCard {
                objectName: "spellingQuestionCard"
                Layout.fillWidth: true
                padding: Tokens.spacingMedium
                ColumnLayout {
                    x: Tokens.spacingTiny
                    width: parent.width - 2 * Tokens.spacingTiny
                    spacing: Tokens.spacingMedium
                    StageLabel {
                        Layout.alignment: Qt.AlignHCenter
                        text: spelling.stageLabel
                    }
                    Text {
                        objectName: "spellingTranslation"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: spelling.translation
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeDisplay
                        font.bold: true
                    }
                    AudioPlayButton {
                        objectName: "spellingPlayButton"
                        Layout.alignment: Qt.AlignHCenter
                        size: 36
                        onPressed: spelling.playWord()
                    }
                }
            }

            // Tile mode: the slots with their counter, then the tiles.
            ColumnLayout {
                objectName: "spellingTileArea"
                visible: !spelling.keyboardMode
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: false
                Layout.preferredWidth: root.contentWidth
                spacing: Tokens.spacingLarge

                Item {
                    id: slotFlow
                    objectName: "spellingSlots"
                    Layout.fillWidth: true
                    implicitHeight: slotLines.blockHeight(spelling.letterSlots.length)
                    CentredLines {
                        id: slotLines
                        lineWidth: slotFlow.width
                        cellWidth: 40
                        cellHeight: 48
                        gap: Tokens.spacingSmall
                    }
                    Repeater {
                        model: spelling.letterSlots
                        delegate: Rectangle {
                            id: letterSlot
                            required property string modelData
                            required property int index
                            readonly property bool filled: letterSlot.modelData.length > 0
                            objectName: "spellingSlot" + letterSlot.index
                            x: slotLines.cellX(letterSlot.index, spelling.letterSlots.length)
                            y: slotLines.cellY(letterSlot.index)
                            width: 40
                            height: 48
                            radius: Tokens.radiusMedium
                            color: letterSlot.filled ? Tokens.alpha(Tokens.primary, 0.12) : Tokens.card
                            border.width: letterSlot.filled ? Tokens.borderWidthThick : Tokens.borderWidth
                            border.color: letterSlot.filled ? Tokens.primary : Tokens.alpha(Tokens.secondaryText, 0.3)
                            Text {
                                anchors.centerIn: parent
                                text: spelling.tileLabel(letterSlot.modelData)
                                textFormat: Text.PlainText
                                color: Tokens.primary
                                font: root.russianTileFont
                            }
                        }
                    }
                }
                Text {
                    objectName: "spellingCounter"
                    Layout.alignment: Qt.AlignHCenter
                    text: spelling.counterText
                    textFormat: Text.PlainText
                    color: Tokens.secondaryText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                }
                Item {
                    id: tileFlow
                    objectName: "spellingTiles"
                    Layout.fillWidth: true
                    implicitHeight: tileLines.blockHeight(spelling.tiles.length)
                    CentredLines {
                        id: tileLines
                        lineWidth: tileFlow.width
                        cellWidth: 48
                        cellHeight: 48
                        gap: Tokens.spacingMedium
                    }
                    Repeater {
                        model: spelling.letterTiles
                        delegate: Rectangle {
                            id: tile
                            required property string letter
                            required property bool used
                            required property int index
                            objectName: "spellingTile" + tile.index
                            x: tileLines.cellX(tile.index, spelling.tiles.length)
                            y: tileLines.cellY(tile.index)
                            width: 48
                            height: 48
                            radius: Tokens.radiusMedium
                            color: tile.used ? Tokens.alpha(Tokens.secondaryText, 0.15) : Tokens.card
                            border.width: tile.used ? 0 : Tokens.borderWidth
                            border.color: Tokens.alpha(Tokens.primary, 0.3)
                            Rectangle {
                                z: -1
                                visible: !tile.used
                                y: Tokens.spacingTiny / 2
                                width: parent.width
                                height: parent.height
                                radius: parent.radius
                                color: Tokens.shadow
                            }
                            Text {
                                anchors.centerIn: parent
                                text: spelling.tileLabel(tile.letter)
                                textFormat: Text.PlainText
                                color: tile.used ? Tokens.secondaryText : Tokens.text
                                font: root.russianTileFont
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: !tile.used
                                onClicked: spelling.selectLetter(tile.index)
                            }
                        }
                    }
                }
            }

            // Keyboard mode: the field and its counter.
            LayoutRepeater {
                id: keyboardHolder
                model: spelling.keyboardMode ? 1 : 0
                delegate: ColumnLayout {
                    id: keyboardArea
                    objectName: "spellingKeyboardArea"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.fillWidth: false
                    Layout.preferredWidth: root.contentWidth
                    spacing: Tokens.spacingMedium
                    function clearText(): void { field.clear() }
                    TextField {
                        id: field
                        objectName: "spellingField"
                        Layout.fillWidth: true
                        focus: true
                        horizontalAlignment: TextInput.AlignHCenter
                        placeholderText: "请输入单词拼写"
                        font: WordWidgetRules.russianFont(Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeTitle,
                                                                    weight: Font.Bold, letterSpacing: 2 }))
                        implicitHeight: 56
                        color: Tokens.text
                        placeholderTextColor: Tokens.secondaryText
                        background: Rectangle {
                            radius: Tokens.radiusLarge
                            color: Tokens.card
                            border.width: field.activeFocus ? Tokens.borderWidthThick : Tokens.borderWidth
                            border.color: field.activeFocus ? Tokens.primary : Tokens.alpha(Tokens.secondaryText, 0.3)
                        }
                        leftPadding: Tokens.spacingXLarge + Tokens.iconSizeMedium
                        rightPadding: Tokens.spacingXLarge + Tokens.iconSizeMedium
                        Component.onCompleted: field.forceActiveFocus()
                        onTextChanged: spelling.setTypedText(field.text)
                        onAccepted: {
                            if (field.text.length > 0)
                                spelling.submit()
                        }
                        AppIcon {
                            anchors.left: parent.left
                            anchors.leftMargin: Tokens.spacingMedium
                            anchors.verticalCenter: parent.verticalCenter
                            name: "keyboard"
                            color: Tokens.secondaryText
                            size: Tokens.fontSizeTitle
                        }
                        AppIcon {
                            objectName: "spellingFieldClear"
                            visible: field.text.length > 0
                            anchors.right: parent.right
                            anchors.rightMargin: Tokens.spacingMedium
                            anchors.verticalCenter: parent.verticalCenter
                            name: "close"
                            color: Tokens.secondaryText
                            size: Tokens.fontSizeMedium
                            MouseArea {
                                anchors.fill: parent
                                anchors.margins: -Tokens.spacingSmall
                                onClicked: spelling.clearTyped()
                            }
                        }
                    }
                    Text {
                        objectName: "spellingKeyboardCounter"
                        Layout.alignment: Qt.AlignHCenter
                        text: spelling.counterText
                        textFormat: Text.PlainText
                        color: spelling.counterFull ? Tokens.primary : Tokens.secondaryText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        font.bold: spelling.counterFull
                    }
                }
            }
        }
    }

    LearningBottomPanel {
        id: bottomBar
        visible: spelling.hasWord
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        RowLayout {
            anchors.fill: parent
            spacing: Tokens.spacingMedium
            SpellingIconButton {
                objectName: "spellingClearButton"
                enabled: spelling.canClear
                icon: "refresh"
                glyphColor: Tokens.secondaryText
                onClicked: spelling.keyboardMode ? spelling.clearTyped() : spelling.clearAllSelections()
            }
            SpellingIconButton {
                objectName: "spellingBackspaceButton"
                visible: !spelling.keyboardMode
                enabled: spelling.canClear
                icon: "backspace"
                // Orange while there is a letter to take back.
                glyphColor: spelling.canClear ? Tokens.tone("orange") : Tokens.secondaryText
                onClicked: spelling.removeLastLetter()
            }
            LearningActionButton {
                objectName: "spellingSubmitButton"
                Layout.fillWidth: true
                Layout.fillHeight: true
                enabled: spelling.canSubmit
                disabledOpacity: 0.6
                text: "提交答案"
                icon: "check"
                fromColor: spelling.canSubmit ? Tokens.primary : Tokens.secondaryText
                toColor: spelling.canSubmit ? Tokens.primary : Tokens.secondaryText
                onClicked: spelling.submit()
            }
        }
    }

    // Cells of one size in lines as wide as `lineWidth`, each line centred on its own.
    component CentredLines: QtObject {
        id: lines
        required property real lineWidth
        required property real cellWidth
        required property real cellHeight
        required property real gap
        readonly property int perLine: Math.max(1, Math.floor((lines.lineWidth + lines.gap) / (lines.cellWidth + lines.gap)))
        function blockHeight(count: int): real {
            const rows = Math.ceil(count / lines.perLine)
            return rows > 0 ? rows * (lines.cellHeight + lines.gap) - lines.gap : 0
        }
        function cellX(index: int, count: int): real {
            const row = Math.floor(index / lines.perLine)
            const inRow = Math.min(lines.perLine, count - row * lines.perLine)
            return (lines.lineWidth - (inRow * (lines.cellWidth + lines.gap) - lines.gap)) / 2
                + (index % lines.perLine) * (lines.cellWidth + lines.gap)
        }
        function cellY(index: int): real { return Math.floor(index / lines.perLine) * (lines.cellHeight + lines.gap) }
    }

    component SpellingIconButton: Rectangle {
        id: iconButton
        property string icon: ""
        property color glyphColor: Tokens.text
        signal clicked()
        Layout.preferredWidth: 54
        Layout.fillHeight: true
        radius: Tokens.radiusLarge
        opacity: iconButton.enabled ? 1 : 0.5
        color: Tokens.alpha(Tokens.secondaryText, 0.1)
        AppIcon {
            anchors.centerIn: parent
            name: iconButton.icon
            color: iconButton.glyphColor
            size: Tokens.fontSizeTitle
        }
        MouseArea {
            anchors.fill: parent
            enabled: iconButton.enabled
            onClicked: iconButton.clicked()
        }
    }

    // The success overlay while a right answer waits for the next word. While it shows it holds
    // the keyboard, so the field under it takes no typing and no second Return; the focus goes
    // back to where it was once it has gone.
    Rectangle {
        id: successOverlay
        objectName: "spellingSuccess"
        anchors.fill: parent
        visible: spelling.showSuccess
        property Item returnFocus: null
        Keys.onPressed: event => event.accepted = true
        onVisibleChanged: {
            if (successOverlay.visible) {
                const focused = successOverlay.Window.activeFocusItem
                if (focused !== successOverlay)
                    successOverlay.returnFocus = focused
                successOverlay.forceActiveFocus()
            } else {
                if (successOverlay.returnFocus && successOverlay.returnFocus.visible)
                    successOverlay.returnFocus.forceActiveFocus()
                successOverlay.returnFocus = null
            }
        }
        color: Tokens.alpha("black", 0.3)
        // Taps and wheels stop here: the stage under the overlay stays still.
        MouseArea {
            anchors.fill: parent
            onWheel: wheel => { wheel.accepted = true }
        }
        Rectangle {
            id: successCard
            anchors.centerIn: parent
            width: successColumn.implicitWidth + 2 * Tokens.spacingXXLarge
            height: successColumn.implicitHeight + 2 * Tokens.spacingXLarge
            radius: Tokens.radiusXLarge
            color: "white"
            objectName: "spellingSuccessCard"
            scale: 0
            states: State {
                name: "shown"
                when: spelling.showSuccess
                PropertyChanges { successCard.scale: 1 }
            }
            // It grows in each time it shows and goes with its overlay at once. Animated back, the
            // elastic curve overshoots below zero, and a card shown again in that moment was drawn
            // mirrored, which the software renderer's scaled drawing of its corners reads past its
            // corner picture.
            transitions: Transition {
                to: "shown"
                NumberAnimation { property: "scale"; duration: Tokens.durationMedium; easing.type: Easing.OutElastic }
            }
            ColumnLayout {
                id: successColumn
                anchors.centerIn: parent
                spacing: Tokens.spacingMedium
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 64
                    implicitHeight: 64
                    radius: width / 2
                    color: Tokens.alpha(Tokens.right, 0.15)
                    LearningIcon {
                        anchors.centerIn: parent
                        name: "check"
                        size: 36
                        color: Tokens.right
                    }
                }
                Text {
                    objectName: "spellingSuccessText"
                    Layout.alignment: Qt.AlignHCenter
                    text: "拼写正确！"
                    textFormat: Text.PlainText
                    color: Tokens.right
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "太棒了，继续保持！"
                    textFormat: Text.PlainText
                    color: "grey"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                }
            }
        }
    }

    // The error sheet of a wrong answer.
    Popup {
        id: errorSheet
        objectName: "spellingErrorSheet"
        parent: Overlay.overlay
        // How far the sheet is dragged down below its place: its face and content move, the popup
        // stays (a popup pushed past the window's edge is resized to fit).
        property real dragOffset: 0
        x: 0
        // No taller than the window, and placed by the height it takes, worked out from what its
        // content asks for (a sheet that grows as it opens would otherwise be held at its old
        // place and cut to fit below it); on a short window its answers scroll above the buttons.
        height: parent ? Math.min(errorSheet.implicitHeight, parent.height) : errorSheet.implicitHeight
        y: parent ? parent.height - errorSheet.height : 0
        width: parent ? parent.width : root.width
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        // The margins lie inside the body, so that a drag from the sheet's edges moves it too.
        padding: 0
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        Overlay.modal: Rectangle { color: Tokens.alpha("black", 0.5) }
        onAboutToShow: {
            errorSheet.dragOffset = 0
            sheetScroll.contentY = 0
        }
        onClosed: {
            errorSheet.dragOffset = 0
            spelling.sheetClosed()
        }
        // Springs back while open; put back at once when it closes.
        Behavior on dragOffset {
            enabled: !sheetDrag.active && errorSheet.opened
            NumberAnimation { duration: Tokens.durationShort; easing.type: Easing.OutCubic }
        }
        background: Rectangle {
            color: Tokens.card
            radius: Tokens.radiusXLarge
            transform: Translate { y: errorSheet.dragOffset }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
        }
        Item {
            id: sheetBody
            width: errorSheet.availableWidth
            height: errorSheet.availableHeight
            implicitHeight: sheetColumn.implicitHeight + Tokens.spacingLarge + sheetFoot.implicitHeight + 2 * Tokens.spacingXLarge
            transform: Translate { y: errorSheet.dragOffset }
            // A drag down anywhere on the sheet, its edges and buttons included, moves it and, far
            // or fast enough, closes it; a shorter one lets it spring back. The buttons keep their
            // taps.
            DragHandler {
                id: sheetDrag
                objectName: "spellingErrorSheetDrag"
                target: null
                xAxis.enabled: false
                // A press on the answers while they scroll leaves the drag to them; the margins and
                // the buttons still move the sheet.
                property int usualThreshold: 0
                Component.onCompleted: sheetDrag.usualThreshold = sheetDrag.dragThreshold
                onGrabChanged: (transition, point) => {
                    if (transition !== PointerDevice.GrabPassive)
                        return
                    const p = sheetScroll.mapFromItem(null, point.scenePressPosition.x, point.scenePressPosition.y)
                    const inAnswers = sheetScroll.interactive && p.x >= 0 && p.y >= 0 && p.x < sheetScroll.width && p.y < sheetScroll.height
                    sheetDrag.dragThreshold = inAnswers ? 30000 : sheetDrag.usualThreshold
                }
                // In the window's coordinates: the sheet moves under the finger.
                onCentroidChanged: {
                    if (sheetDrag.active)
                        errorSheet.dragOffset = Math.max(0, sheetDrag.centroid.scenePosition.y - sheetDrag.centroid.scenePressPosition.y)
                }
                onActiveChanged: {
                    if (sheetDrag.active)
                        return
                    if (spelling.sheetDragCloses(errorSheet.dragOffset, sheetDrag.centroid.velocity.y, errorSheet.height))
                        errorSheet.close()
                    else
                        errorSheet.dragOffset = 0
                }
            }
            Flickable {
                id: sheetScroll
                objectName: "spellingErrorSheetScroll"
                x: Tokens.spacingXLarge
                y: Tokens.spacingXLarge
                width: sheetBody.width - 2 * Tokens.spacingXLarge
                height: Math.max(0, sheetBody.height - 2 * Tokens.spacingXLarge - Tokens.spacingLarge - sheetFoot.implicitHeight)
                contentWidth: width
                contentHeight: sheetColumn.implicitHeight
                interactive: contentHeight > height + 0.5
                boundsBehavior: Flickable.StopAtBounds
                clip: interactive
                ColumnLayout {
                    id: sheetColumn
                    width: sheetScroll.width
                    spacing: Tokens.spacingLarge
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 40
                        implicitHeight: Tokens.spacingTiny
                        radius: Tokens.radiusTiny
                        color: Tokens.border
                    }
                    RowLayout {
                        spacing: Tokens.spacingMedium
                        Rectangle {
                            implicitWidth: 40
                            implicitHeight: 40
                            radius: width / 2
                            color: Tokens.alpha(Tokens.wrong, 0.12)
                            AppIcon {
                                anchors.centerIn: parent
                                name: "close"
                                size: 24
                                color: Tokens.wrong
                            }
                        }
                        Text {
                            objectName: "spellingErrorTitle"
                            text: "拼写错误"
                            textFormat: Text.PlainText
                            color: Tokens.wrong
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeTitle
                            font.bold: true
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: yourAnswer.implicitHeight + 2 * Tokens.spacingLarge
                        radius: Tokens.radiusMedium
                        color: Tokens.alpha(Tokens.wrong, 0.06)
                        border.width: Tokens.borderWidth
                        border.color: Tokens.alpha(Tokens.wrong, 0.2)
                        ColumnLayout {
                            id: yourAnswer
                            x: Tokens.spacingLarge
                            y: Tokens.spacingLarge
                            width: parent.width - 2 * Tokens.spacingLarge
                            spacing: Tokens.spacingTiny
                            Text {
                                text: "您的答案"
                                textFormat: Text.PlainText
                                color: Tokens.secondaryText
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeSmall
                            }
                            Text {
                                objectName: "spellingUserAnswer"
                                Layout.fillWidth: true
                                text: spelling.shownAnswer
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: spelling.answerMissing ? Tokens.secondaryText : Tokens.wrong
                                font: WordWidgetRules.russianFont(Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeTitle,
                                                                            weight: Font.Bold, strikeout: !spelling.answerMissing }))
                            }
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: rightAnswer.implicitHeight + 2 * Tokens.spacingLarge
                        radius: Tokens.radiusMedium
                        color: Tokens.alpha(Tokens.right, 0.08)
                        border.width: Tokens.borderWidth
                        border.color: Tokens.alpha(Tokens.right, 0.25)
                        ColumnLayout {
                            id: rightAnswer
                            x: Tokens.spacingLarge
                            y: Tokens.spacingLarge
                            width: parent.width - 2 * Tokens.spacingLarge
                            spacing: Tokens.spacingTiny
                            Text {
                                text: "正确拼写"
                                textFormat: Text.PlainText
                                color: Tokens.secondaryText
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeSmall
                            }
                            ClickableWord {
                                objectName: "spellingRightWord"
                                word: spelling.word
                                highlight: true
                                underline: true
                                font: WordWidgetRules.russianFont(Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeTitle,
                                                                            weight: Font.Bold }))
                                onTapped: (word) => WordQueryOpener.open(word)
                            }
                        }
                    }
                }
            }
            RowLayout {
                id: sheetFoot
                x: Tokens.spacingXLarge
                y: sheetBody.height - Tokens.spacingXLarge - sheetFoot.height
                width: sheetBody.width - 2 * Tokens.spacingXLarge
                spacing: Tokens.spacingMedium
                LearningActionButton {
                    objectName: "spellingRetryButton"
                    Layout.fillWidth: true
                    text: "再次拼写"
                    icon: "refresh"
                    textColor: Tokens.text
                    fromColor: Tokens.alpha(Tokens.secondaryText, 0.12)
                    toColor: Tokens.alpha(Tokens.secondaryText, 0.12)
                    onClicked: {
                        errorSheet.close()
                        spelling.retry()
                    }
                }
                LearningActionButton {
                    objectName: "spellingNextButton"
                    Layout.fillWidth: true
                    text: "下一个"
                    icon: "arrowForward"
                    iconAfter: true
                    onClicked: {
                        errorSheet.close()
                        spelling.next()
                    }
                }
            }
        }
    }
}
