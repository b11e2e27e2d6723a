pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordLearning
import Zorkamo.WordWidgets
import Zorkamo.VocabularyLearning

// A sentence exercise's screen, over the exercise's state: the translation with a play button,
// the answer being built (its chips reorderable by a long press), the shuffled word bank, and
// after a wrong check the right sentence; the bottom bar holds the hint button (the right
// sentence in a sheet) and "检查" / "继续".
Item {
    id: root

    required property SentenceExerciseState exercise
    property real bottomInset: 0

    readonly property real margin: Screens.isLargeScreen ? 48 : 24

    Connections {
        target: root.exercise
        function onShake() { shakeAnimation.restart() }
        // The view is kept from sentence to sentence: each one starts at the top, its translation
        // in sight (a new sentence, or the same one started afresh after its check).
        function onWordsChanged() { root.scrollToTop() }
        function onIsCheckedChanged() {
            if (!root.exercise.isChecked)
                root.scrollToTop()
        }
    }
    function scrollToTop(): void {
        scroll.cancelFlick()
        scroll.contentY = scroll.originY
    }

    property real shakeValue: 0
    NumberAnimation {
        id: shakeAnimation
        target: root
        property: "shakeValue"
        from: 0
        to: root.exercise.shakeAmplitude
        duration: root.exercise.shakeDuration
        easing.type: Easing.InElastic
        onFinished: root.shakeValue = 0
    }

    Flickable {
        id: scroll
        objectName: "sentenceScroll"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: bottomBar.top
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Tokens.spacingXLarge
        boundsBehavior: Flickable.DragOverBounds

        ColumnLayout {
            id: column
            x: root.margin
            y: Tokens.spacingXLarge
            width: scroll.width - 2 * root.margin
            spacing: Tokens.spacingXLarge

            // The translation to rebuild the sentence from.
            Rectangle {
                objectName: "sentenceInstructionCard"
                Layout.fillWidth: true
                implicitHeight: instruction.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.card
                border.width: Tokens.borderWidth
                border.color: Tokens.alpha(Tokens.primary, 0.1)
                RowLayout {
                    id: instruction
                    x: Tokens.spacingLarge
                    width: parent.width - 2 * Tokens.spacingLarge
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: Tokens.controlSize
                        implicitHeight: Tokens.controlSize
                        radius: Tokens.radiusMedium
                        color: Tokens.alpha(Tokens.primary, 0.1)
                        AppIcon {
                            anchors.centerIn: parent
                            name: "translate"
                            size: Tokens.iconSizeSmall
                            color: Tokens.primary
                        }
                    }
                    Text {
                        objectName: "sentenceTranslation"
                        Layout.fillWidth: true
                        text: root.exercise.translation
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tokens.text
                        font.pixelSize: Tokens.fontSizeMedium
                        font.weight: Font.Medium
                        font.family: Tokens.fontFamily
                    }
                    AudioPlayButton {
                        objectName: "sentencePlayButton"
                        size: 32
                        icon: "volumeUp"
                        // "继续" may bring the next sentence onto the same card: a tap is for the
                        // sentence it showed.
                        speaksFor: root.exercise.sentenceText
                        onPressed: root.exercise.playSentenceAudio()
                    }
                }
            }

            // The answer being built.
            Rectangle {
                id: answerArea
                objectName: "sentenceAnswerArea"
                Layout.fillWidth: true
                // 180 high, and taller when the chips of a long sentence need more lines: a fixed
                // box would cut them off.
                implicitHeight: Math.max(180, answerWrap.implicitHeight + 2 * Tokens.spacingLarge)
                radius: Tokens.radiusLarge
                color: Tokens.card
                border.width: root.exercise.isChecked ? Tokens.borderWidthThick : Tokens.borderWidth
                border.color: !root.exercise.isChecked ? Tokens.alpha(Tokens.border, 0.6)
                    : root.exercise.isCorrect ? Tokens.right : Tokens.wrong
                transform: Translate {
                    x: root.exercise.isChecked && !root.exercise.isCorrect
                       ? root.shakeValue * (((root.shakeValue / root.exercise.shakeAmplitude) % 2) !== 0 ? -1 : 1) : 0
                }

                Text {
                    objectName: "sentenceAnswerPlaceholder"
                    anchors.centerIn: parent
                    visible: root.exercise.selectedWords.length === 0
                    text: "从下方选择单词"
                    color: Tokens.secondaryText
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                }
                ReorderableWrap {
                    id: answerWrap
                    objectName: "sentenceAnswerWrap"
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge
                    width: answerArea.width - 2 * Tokens.spacingLarge
                    spacing: 6
                    runSpacing: 6
                    reorderable: !root.exercise.isChecked
                    model: root.exercise.selectedWords
                    onReorder: (from, to) => root.exercise.onReorderSelectedWords(from, to)
                    onTapped: index => root.exercise.removeReconstructionWord(index)
                    delegate: Rectangle {
                        id: chip
                        required property var modelData
                        required property int index
                        objectName: "sentenceAnswerChip" + chip.index
                        // As wide as its word and never wider than the answer area: a word too long
                        // for it (large text on a phone) is drawn smaller, whole on its line.
                        readonly property real room: answerWrap.width - 2 * Tokens.spacingLarge
                        implicitWidth: Math.min(chipText.implicitWidth, chip.room) + 2 * Tokens.spacingLarge
                        implicitHeight: chipText.implicitHeight + 2 * Tokens.spacingSmall
                        radius: Tokens.radiusSmall
                        color: !root.exercise.isChecked ? Tokens.primary
                            : root.exercise.chipCorrect(chip.index) ? Tokens.right : Tokens.wrong
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            width: Math.min(chipText.implicitWidth, chip.room)
                            fontSizeMode: chipText.implicitWidth > chip.room ? Text.HorizontalFit : Text.FixedSize
                            minimumPixelSize: Tokens.fontSizeCaption
                            horizontalAlignment: Text.AlignHCenter
                            text: String(chip.modelData)
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: Tokens.fontSizeMedium
                            font.weight: Font.Medium
                            font.family: WordWidgetRules.russianFontFamily
                        }
                    }
                }
            }

            // The word bank: every word of the sentence, shuffled; a placed one stays greyed. The
            // words wrap in lines, each line centred.
            Item {
                id: bank
                objectName: "sentenceWordBank"
                readonly property real spacing: Tokens.spacingSmall
                Layout.fillWidth: true
                implicitHeight: bank.linesHeight
                property real linesHeight: 0
                onWidthChanged: bank.layoutLines()

                function layoutLines(): void {
                    const words = []
                    for (let i = 0; i < bankWords.count; ++i) {
                        const word = bankWords.itemAt(i)
                        if (word)
                            words.push(word)
                    }
                    let y = 0
                    let start = 0
                    while (start < words.length) {
                        let end = start
                        let lineWidth = words[start].width
                        let lineHeight = words[start].height
                        while (end + 1 < words.length && lineWidth + bank.spacing + words[end + 1].width <= bank.width) {
                            ++end
                            lineWidth += bank.spacing + words[end].width
                            lineHeight = Math.max(lineHeight, words[end].height)
                        }
                        let x = Math.max(0, (bank.width - lineWidth) / 2)
                        for (let i = start; i <= end; ++i) {
                            words[i].x = x
                            words[i].y = y
                            x += words[i].width + bank.spacing
                        }
                        y += lineHeight + bank.spacing
                        start = end + 1
                    }
                    bank.linesHeight = Math.max(0, y - bank.spacing)
                }

                Repeater {
                    id: bankWords
                    model: root.exercise.bank
                    onItemAdded: bank.layoutLines()
                    onItemRemoved: bank.layoutLines()
                    delegate: Rectangle {
                        id: bankButton
                        required property string word
                        required property bool used
                        required property int index
                        objectName: "sentenceBankWord" + bankButton.index
                        // No wider than the bank, as an answer chip is no wider than its area.
                        readonly property real room: bank.width - 2 * Tokens.spacingLarge
                        implicitWidth: Math.min(bankText.implicitWidth, bankButton.room) + 2 * Tokens.spacingLarge
                        implicitHeight: bankText.implicitHeight + 2 * Tokens.spacingMedium
                        width: implicitWidth
                        height: implicitHeight
                        // A change of the text size changes both: the lines are laid out again after
                        // either, so none is placed by a height from before.
                        onWidthChanged: bank.layoutLines()
                        onHeightChanged: bank.layoutLines()
                        radius: Tokens.radiusMedium
                        color: bankButton.used ? Tokens.alpha(Tokens.secondaryText, 0.15) : Tokens.card
                        border.width: Tokens.borderWidth
                        border.color: Tokens.alpha(Tokens.border, bankButton.used ? 0 : 0.8)
                        Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                        Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }
                        // The raised look of a free word; it sinks with the same 200 ms.
                        Rectangle {
                            z: -1
                            opacity: bankButton.used ? 0 : 1
                            Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
                            y: Tokens.spacingTiny / 2
                            width: parent.width
                            height: parent.height
                            radius: parent.radius
                            color: Tokens.shadow
                        }
                        Text {
                            id: bankText
                            anchors.centerIn: parent
                            width: Math.min(bankText.implicitWidth, bankButton.room)
                            fontSizeMode: bankText.implicitWidth > bankButton.room ? Text.HorizontalFit : Text.FixedSize
                            minimumPixelSize: Tokens.fontSizeCaption
                            horizontalAlignment: Text.AlignHCenter
                            text: bankButton.word
                            textFormat: Text.PlainText
                            // The theme's text colour: dark on the white face, light on the dark
                            // theme's slate one (dark text there could not be read).
                            color: bankButton.used ? Tokens.secondaryText : Tokens.text
                            font.pixelSize: Tokens.fontSizeMedium
                            font.weight: Font.Medium
                            font.family: WordWidgetRules.russianFontFamily
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                        }
                        TapHandler {
                            enabled: !bankButton.used && !root.exercise.isChecked
                            onTapped: root.exercise.selectBankWord(bankButton.index)
                        }
                    }
                }
            }

            // The right sentence, after a wrong check.
            Rectangle {
                objectName: "sentenceCorrectAnswerHint"
                visible: root.exercise.isChecked && !root.exercise.isCorrect
                Layout.fillWidth: true
                implicitHeight: hintColumn.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusMedium
                color: Tokens.alpha(Tokens.tone("orange"), 0.1)
                border.width: Tokens.borderWidth
                border.color: Tokens.alpha(Tokens.tone("orange"), 0.5)
                ColumnLayout {
                    id: hintColumn
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge
                    width: parent.width - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingSmall
                    RowLayout {
                        spacing: Tokens.spacingSmall
                        AppIcon {
                            name: "info_outline"
                            color: Tokens.tone("orange")
                            size: Tokens.fontSizeMedium
                        }
                        Text {
                            text: "正确答案"
                            color: Tokens.tone("orange")
                            font.pixelSize: Tokens.fontSizeSmall
                            font.bold: true
                            font.family: Tokens.fontFamily
                        }
                    }
                    Text {
                        objectName: "sentenceCorrectAnswerText"
                        Layout.fillWidth: true
                        text: root.exercise.sentenceText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tokens.text
                        font.pixelSize: Tokens.fontSizeMedium
                        font.family: WordWidgetRules.russianFontFamily
                    }
                }
            }
        }
    }

    LearningBottomPanel {
        id: bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        bottomInset: root.bottomInset
        RowLayout {
            anchors.fill: parent
            spacing: Tokens.spacingMedium
            Rectangle {
                objectName: "sentenceHintButton"
                visible: !root.exercise.isChecked
                Layout.preferredWidth: parent.height
                Layout.fillHeight: true
                radius: Tokens.radiusLarge
                color: Tokens.alpha(Tokens.tone("orange"), 0.12)
                border.width: Tokens.borderWidth
                border.color: Tokens.alpha(Tokens.tone("orange"), 0.4)
                LearningIcon {
                    anchors.centerIn: parent
                    name: "lightbulb"
                    size: Tokens.iconSizeMedium
                    color: Tokens.tone("orange")
                }
                TapHandler {
                    onTapped: {
                        root.exercise.hintTapped()
                        hintSheet.open()
                    }
                }
            }
            LearningActionButton {
                objectName: "sentenceMainButton"
                Layout.fillWidth: true
                Layout.fillHeight: true
                enabled: root.exercise.buttonEnabled
                disabledOpacity: 0.6
                text: root.exercise.buttonText
                fromColor: root.exercise.buttonEnabled ? Tokens.primary : Tokens.secondaryText
                toColor: root.exercise.buttonEnabled ? Tokens.primary : Tokens.secondaryText
                onClicked: root.exercise.handleButtonPress()
            }
        }
    }

    // The right sentence on demand, before the check; opening it changes nothing.
    Popup {
        id: hintSheet
        objectName: "sentenceHintSheet"
        parent: Overlay.overlay
        x: 0
        y: parent ? parent.height - hintSheet.height : 0
        width: parent ? parent.width : root.width
        // As tall as the sentence needs, however many lines it wraps to, and no taller than most of
        // the window: on a short one the sentence scrolls under the title.
        height: Math.min(hintContent.implicitHeight + hintSheet.topPadding + hintSheet.bottomPadding,
                         (parent ? parent.height : 600) * 0.85)
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        padding: Tokens.spacingXLarge
        bottomPadding: Tokens.spacingXLarge + root.bottomInset
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        Overlay.modal: Rectangle { color: Tokens.alpha("black", 0.6) }
        // How far the sheet is dragged down below its place: its face and content move, the popup
        // stays (a popup pushed past the window's edge is resized to fit).
        property real dragOffset: 0
        // Closed, it gives the keys back where they were (the page's Back and Escape).
        property Item returnFocus: null
        // Each opening starts at rest, the sentence from its first line.
        onAboutToShow: {
            hintSheet.dragOffset = 0
            hintDrag.reset()
            hintScroll.cancelFlick()
            hintScroll.contentY = hintScroll.originY
            hintSheet.returnFocus = root.Window.activeFocusItem
        }
        onClosed: {
            hintSheet.dragOffset = 0
            if (hintSheet.returnFocus)
                hintSheet.returnFocus.forceActiveFocus()
            hintSheet.returnFocus = null
        }
        // Springs back while open; put back at once when it closes.
        Behavior on dragOffset {
            enabled: !hintDrag.active && hintSheet.opened
            NumberAnimation { duration: Tokens.durationShort; easing.type: Easing.OutCubic }
        }
        background: Rectangle {
            color: Tokens.card
            radius: Tokens.radiusXLarge
            transform: Translate { y: hintSheet.dragOffset }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
        }
        ColumnLayout {
            id: hintContent
            width: hintSheet.availableWidth
            height: hintSheet.availableHeight
            spacing: Tokens.spacingMedium
            transform: Translate { y: hintSheet.dragOffset }
            // Back closes the sheet as Escape does (the popup itself answers only Escape here).
            focus: true
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
                    event.accepted = true
                    hintSheet.close()
                }
            }
            // A drag down on the sheet moves it and, far or fast enough, closes it; a shorter one
            // lets it spring back. The close button keeps its taps. The sheet's edges around the
            // content take the drag too (the handle sits in the top one); a drag on the sentence
            // while it scrolls is the sentence's.
            SheetDragHandler {
                id: hintDrag
                objectName: "sentenceHintSheetDrag"
                margin: hintSheet.topPadding
                sheetHeight: hintSheet.height
                headerHeight: hintHeader.y + hintHeader.height
                onOffsetChanged: hintSheet.dragOffset = hintDrag.offset
                onDismissed: hintSheet.close()
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 40
                implicitHeight: Tokens.spacingTiny
                radius: Tokens.radiusTiny
                color: Tokens.border
            }
            RowLayout {
                id: hintHeader
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                LearningIcon {
                    name: "lightbulb"
                    size: Tokens.iconSizeMedium
                    color: Tokens.tone("orange")
                }
                Text {
                    Layout.fillWidth: true
                    text: "正确答案"
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    font.family: Tokens.fontFamily
                }
                AppIcon {
                    objectName: "sentenceHintClose"
                    name: "close"
                    color: Tokens.secondaryText
                    size: Tokens.fontSizeTitle
                    TapHandler {
                        onTapped: {
                            root.exercise.hintTapped()
                            hintSheet.close()
                        }
                    }
                }
            }
            // Once it outgrows the sheet, the sentence scrolls under the title (a drag on it then
            // scrolls; the margins and the header still move the sheet).
            Flickable {
                id: hintScroll
                objectName: "sentenceHintScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: hintBoxFace.implicitHeight
                contentHeight: hintBoxFace.implicitHeight
                // A sentence that fits does not rubber-band: a drag on it moves the sheet.
                interactive: hintScroll.contentHeight > hintScroll.height + 1
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Rectangle {
                    id: hintBoxFace
                    width: hintScroll.width
                    implicitHeight: hintBox.implicitHeight + 2 * Tokens.spacingLarge
                    height: hintBoxFace.implicitHeight
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(Tokens.primary, 0.06)
                    border.width: Tokens.borderWidth
                    border.color: Tokens.alpha(Tokens.primary, 0.15)
                    ColumnLayout {
                        id: hintBox
                        x: Tokens.spacingLarge
                        y: Tokens.spacingLarge
                        width: parent.width - 2 * Tokens.spacingLarge
                        spacing: Tokens.spacingSmall
                        Text {
                            text: "俄语句子"
                            color: Tokens.secondaryText
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                        }
                        Text {
                            objectName: "sentenceHintText"
                            Layout.fillWidth: true
                            text: root.exercise.sentenceText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Tokens.text
                            font.pixelSize: Tokens.fontSizeMedium
                            font.family: WordWidgetRules.russianFontFamily
                        }
                    }
                }
            }
        }
    }
}
