import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.ListeningTraining

// After a wrong answer: the answer as it was pending, struck through, the right text (a tap looks
// it up) and its translation, then "重新填写" and "下一题". Shows what it was given and follows
// nothing afterwards; a tap outside, a drag down, Escape or Back closes it without either.
// The page lays it over itself (app bar included), so that the word look-up, which opens in the
// app's overlay above the pages, comes up over the sheet.
Item {
    id: root
    objectName: "errorAnswerPopup"

    property string userAnswer: ""
    property string correctText: ""
    property string translation: ""
    property bool opened: false

    signal retry()
    signal next()
    signal closed()

    function show(answer: string, text: string, meaning: string) {
        sheetDrag.reset()
        boxes.contentY = 0
        root.userAnswer = answer
        root.correctText = text
        root.translation = meaning
        if (!root.opened) {
            const focused = root.Window.activeFocusItem
            if (focused !== root)
                root.returnFocus = focused
        }
        root.opened = true
        root.forceActiveFocus()
    }
    function close() {
        if (!root.opened)
            return
        if (root.activeFocus && root.returnFocus)
            root.returnFocus.forceActiveFocus()
        root.returnFocus = null
        root.opened = false
        root.closed()
    }

    anchors.fill: parent
    visible: root.opened
    z: 100
    // While it shows it holds the keyboard, so no key reaches the page under the barrier: Escape
    // and Back close it as a tap outside does, every other key is swallowed (Tab moves no focus to
    // the answer field below); the focus goes back to where it was when it closes.
    property Item returnFocus: null
    // A button that kept the keys after a press dragged off it: Tab and Backtab go round the
    // sheet's own buttons and never reach the page.
    TabFence.enabled: true
    Keys.onPressed: event => {
        event.accepted = true
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape)
            root.close()
    }

    // The barrier: a tap closes the sheet without an answer.
    Rectangle {
        anchors.fill: parent
        color: ListeningStyle.barrier
        // A wheel stops here too (over the sheet as well): the page under it stays still.
        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
            onWheel: wheel => { wheel.accepted = true }
        }
    }

    // A labelled box with one text, an optional hint under it and an optional tap.
    // One of the two actions: its icon before its label, both in `tone`, on its own background.
    component SheetButton: KitButton {
        id: action
        property string iconName: ""
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: Tokens.buttonHeight
        font.weight: Font.Normal
        contentItem: Item {
            implicitWidth: children[0].implicitWidth
            implicitHeight: children[0].implicitHeight
            Row {
                anchors.centerIn: parent
                spacing: Tokens.spacingSmall
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: action.iconName
                    size: Tokens.iconSizeMedium
                    color: action.tone
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: action.text
                    textFormat: Text.PlainText
                    font: action.font
                    color: action.tone
                }
            }
        }
    }

    component Box: Rectangle {
        id: box
        property string label: ""
        property string text: ""
        property string hint: ""
        property color tint: Tokens.secondaryText
        property color textColor: Tokens.text
        property string family: Tokens.fontFamily
        property int pixelSize: Tokens.fontSizeBody
        property bool bold: false
        property bool strikeout: false
        property bool tappable: false
        signal tapped()
        width: parent ? parent.width : 0
        height: boxColumn.height + 24
        radius: Tokens.radiusLarge
        color: Tokens.alpha(box.tint, 0.08)
        Column {
            id: boxColumn
            x: 14
            y: 12
            width: parent.width - 28
            spacing: 4
            // The label; a box that looks its text up has a small search icon beside it.
            Row {
                visible: box.label.length > 0
                spacing: 4
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: box.label
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                    color: Tokens.secondaryText
                }
                ListeningIcon {
                    objectName: box.objectName + "SearchIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: box.tappable
                    name: "search"
                    size: 14
                    color: Tokens.secondaryText
                }
            }
            WholeWordsText {
                objectName: box.objectName + "Text"
                width: parent.width
                text: box.text
                textFormat: Text.PlainText
                font.family: box.family
                font.pixelSize: box.pixelSize
                font.bold: box.bold
                font.strikeout: box.strikeout
                color: box.textColor
            }
            Text {
                visible: box.hint.length > 0
                text: box.hint
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeCaption
                color: Tokens.secondaryText
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: box.tappable
            onClicked: box.tapped()
        }
    }

    Rectangle {
        id: panel
        objectName: "errorAnswerSheet"
        // How far the sheet is dragged down below its place.
        property real dragOffset: 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: -panel.dragOffset
        height: sheetColumn.height + Tokens.spacingLarge
        // No taller than most of the window: on a short one the boxes scroll between the title
        // and the buttons, which stay in sight.
        readonly property real maxHeight: root.height * 0.85
        Behavior on anchors.bottomMargin {
            enabled: !sheetDrag.active
            NumberAnimation { duration: Tokens.durationShort; easing.type: Easing.OutCubic }
        }
        radius: Tokens.radiusXXLarge
        color: ListeningStyle.sheet(Tokens.dark)
        // Keeps taps on the sheet from reaching the barrier.
        MouseArea {
            objectName: "errorAnswerSheetDrag"
            anchors.fill: parent
        }
        // A drag down anywhere on the sheet, its boxes and buttons included, moves it and, past a
        // quarter of its height or let go in a quick swipe down, closes it; a shorter one lets it
        // spring back.
        SheetDragHandler {
            id: sheetDrag
            sheetHeight: panel.height
            onOffsetChanged: panel.dragOffset = sheetDrag.offset
            onDismissed: root.close()
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
        Column {
            id: sheetColumn
            width: parent.width
            spacing: Tokens.spacingMedium
            Item {
                id: handleStrip
                width: parent.width
                height: 14
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    width: 40
                    height: 4
                    radius: height / 2
                    color: Tokens.border
                }
            }
            Row {
                id: titleRow
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                ListeningIcon { name: "sentiment_dissatisfied"; size: 26; color: ListeningStyle.wrong; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "还需要再努力一下"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    color: ListeningStyle.wrong
                }
            }
            // The boxes, scrolling once the sheet would outgrow the window (a drag on them then
            // scrolls; the margins and the band around them still move the sheet).
            Flickable {
                id: boxes
                objectName: "errorAnswerBoxes"
                // Inset, so that the margins beside the boxes stay the sheet's.
                x: Tokens.spacingLarge
                width: parent.width - 2 * Tokens.spacingLarge
                height: Math.max(0, Math.min(boxList.height, panel.maxHeight - Tokens.spacingLarge - handleStrip.height
                                             - titleRow.height - actions.height - 3 * sheetColumn.spacing))
                contentHeight: boxList.height
                // Boxes that fit do not rubber-band: a drag on them moves the sheet.
                interactive: boxes.contentHeight > boxes.height + 1
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Column {
                    id: boxList
                    width: boxes.width
                    spacing: Tokens.spacingMedium
                    Box {
                        objectName: "sheetUserAnswer"
                        label: "您的输入"
                        tint: ListeningStyle.wrong
                        text: root.userAnswer
                        textColor: ListeningStyle.wrong
                        family: Tokens.russianFontFamily
                        pixelSize: Tokens.fontSizeHeadline
                        strikeout: true
                    }
                    Box {
                        objectName: "sheetCorrect"
                        label: "正确答案"
                        tint: ListeningStyle.right
                        text: root.correctText
                        hint: "点击可快速查词"
                        textColor: ListeningStyle.right
                        family: Tokens.russianFontFamily
                        pixelSize: Tokens.fontSizeDisplay
                        bold: true
                        tappable: true
                        onTapped: WordQueryOpener.open(root.correctText)
                    }
                    Box {
                        objectName: "sheetTranslation"
                        visible: root.translation.length > 0
                        text: "翻译: " + root.translation
                    }
                }
            }
            RowLayout {
                id: actions
                x: Tokens.spacingLarge
                width: parent.width - 2 * Tokens.spacingLarge
                spacing: Tokens.spacingMedium
                SheetButton {
                    objectName: "sheetRetry"
                    text: "重新填写"
                    iconName: "refresh"
                    tone: Tokens.text
                    background: Rectangle {
                        radius: Tokens.radiusLarge
                        color: Tokens.alpha(Tokens.text, 0.06)
                        border.width: 1
                        border.color: Tokens.border
                    }
                    onClicked: {
                        root.close()
                        root.retry()
                    }
                }
                SheetButton {
                    objectName: "sheetNext"
                    text: "下一题"
                    iconName: "arrow_forward"
                    tone: "white"
                    background: Rectangle {
                        radius: Tokens.radiusLarge
                        color: Tokens.primary
                    }
                    onClicked: {
                        root.close()
                        root.next()
                    }
                }
            }
        }
    }
}
