pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.WordPronunciation
import Zorkamo.VocabularyLearning

// The day's words before a session, ten at a time: the group in the title, the word cards, and
// the paging buttons ("上一组" from the second group on, then "下一组" or, on the last group,
// "开始学习"). "跳过预览" starts at once; the help icon opens the questions and answers.
AppPage {
    id: root
    objectName: "dailyLearningPreviewPage"
    appBar.objectName: "appBar"
    // "跳过预览" and the help button beside the group's title leave it no room on a narrow phone
    // at a large text size: they go to a line of their own under the panel instead of cutting it.
    appBar.wrapActions: true
    title: root.controller.title
    actions: [
        Text {
            objectName: "skipPreviewButton"
            height: 36
            verticalAlignment: Text.AlignVCenter
            text: "跳过预览"
            textFormat: Text.PlainText
            rightPadding: Tokens.spacingSmall
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            font.weight: Font.DemiBold
            color: Tokens.primary
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.controller.startLearning()
            }
        },
        Rectangle {
            objectName: "helpButton"
            width: 36
            height: 36
            radius: height / 2
            color: Tokens.alpha(Tokens.primary, 0.1)
            VocabularyIcon {
                anchors.centerIn: parent
                name: "help_outline"
                size: 20
                color: Tokens.primary
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root._showFAQDialog()
            }
        }
    ]

    required property DailyLearningPreviewPageState controller
    required property RouteContext route

    Component.onCompleted: root.controller.start()

    // One question of the help dialog, in bold, with its answer below.
    component FaqItem: ColumnLayout {
        id: faq
        required property string question
        required property string answer
        Layout.fillWidth: true
        spacing: Tokens.spacingTiny
        Text {
            Layout.fillWidth: true
            text: faq.question
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            font.bold: true
            color: Tokens.text
        }
        Text {
            Layout.fillWidth: true
            text: faq.answer
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.4
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            color: Tokens.secondaryText
        }
    }

    function _showFAQDialog() {
        faqDialog.open()
    }
    function _openPronunciationDrawer(wordId: string, word: string) {
        pronunciationSheet.wordId = wordId
        pronunciationSheet.word = word
        pronunciationSheet.open()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ListView {
            id: list
            objectName: "previewWordList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.controller.currentWords
            Connections {
                target: root.controller
                function onPageChanged() { list.positionViewAtBeginning() }
            }
            delegate: DailyWordItem {
                id: card
                required property var row
                required property int index
                width: list.width
                word: card.row
                isDark: Tokens.dark
                onPronunciationRequested: (wordId, word) => root._openPronunciationDrawer(wordId, word)
                Rectangle {
                    y: card.height - 1
                    x: Tokens.spacingLarge
                    width: card.width - 2 * Tokens.spacingLarge
                    height: 1
                    visible: card.index < list.count - 1
                    color: Tokens.border
                }
            }
        }

        // The paging buttons.
        Rectangle {
            objectName: "previewBottomBar"
            Layout.fillWidth: true
            implicitHeight: Tokens.buttonHeight + 2 * Tokens.spacingLarge
            color: Tokens.alpha(Tokens.card, Tokens.dark ? 0.9 : 0.92)

            RowLayout {
                anchors.fill: parent
                anchors.margins: Tokens.spacingLarge
                spacing: Tokens.spacingMedium

                Rectangle {
                    objectName: "previousGroupButton"
                    visible: root.controller.hasPrevious
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    radius: Tokens.radiusMedium
                    color: "transparent"
                    border.width: 1.5
                    border.color: Tokens.primary
                    Text {
                        anchors.centerIn: parent
                        text: "上一组"
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeMedium
                        color: Tokens.primary
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.controller._previousPage()
                        // The group beside the button changes with its click: the second click of
                        // a double click is no click of its own, or it would pass over a group the
                        // learner never saw.
                        onDoubleClicked: {}
                    }
                }
                Rectangle {
                    objectName: "mainPreviewButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    Layout.fillHeight: true
                    radius: Tokens.radiusMedium
                    color: Tokens.primary
                    Text {
                        objectName: "mainPreviewButtonLabel"
                        anchors.centerIn: parent
                        text: root.controller.mainButtonLabel
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeMedium
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.controller._nextPage()
                        // The group beside the button changes with its click: the second click of
                        // a double click is no click of its own, or it would pass over a group the
                        // learner never saw.
                        onDoubleClicked: {}
                    }
                }
            }
        }
    }

    // The help dialog, closed by a tap outside or by its button.
    Popup {
        id: faqDialog
        objectName: "faqDialog"
        parent: Overlay.overlay
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        width: Math.min(parent ? parent.width - 2 * Tokens.spacingXLarge : 360, 480)
        // No taller than the window: on a short one the questions scroll and "我知道了" stays in reach.
        height: Math.min(implicitHeight, parent ? parent.height - 2 * Tokens.spacingLarge : implicitHeight)
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        padding: Tokens.spacingXLarge
        background: Rectangle {
            radius: Tokens.radiusXLarge
            color: Tokens.card
        }
        // Each opening starts at the first question, not where the last one was scrolled.
        onAboutToShow: {
            faqBody.cancelFlick()
            faqBody.contentY = faqBody.originY
        }
        // A plain child rather than the contentItem, so that the scrolled questions can be reset by
        // their id.
        ColumnLayout {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            spacing: Tokens.spacingLarge
            RowLayout {
                spacing: Tokens.spacingSmall
                VocabularyIcon {
                    name: "help_outline"
                    size: 22
                    color: Tokens.primary
                }
                Text {
                    text: "常见问题"
                    textFormat: Text.PlainText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    color: Tokens.text
                }
            }
            // The questions scroll between the title and the button.
            Flickable {
                id: faqBody
                objectName: "faqBody"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: faqColumn.implicitHeight
                contentHeight: faqColumn.implicitHeight
                interactive: faqBody.contentHeight > faqBody.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                ColumnLayout {
                    id: faqColumn
                    width: faqBody.width
                    spacing: Tokens.spacingLarge
                    LayoutRepeater {
                        model: root.controller.faqItems
                        delegate: FaqItem {
                            required property int index
                            objectName: "faqItem_" + index
                        }
                    }
                }
            }
            Rectangle {
                objectName: "faqCloseButton"
                Layout.fillWidth: true
                implicitHeight: Tokens.buttonHeight
                radius: Tokens.radiusMedium
                color: Tokens.primary
                Text {
                    anchors.centerIn: parent
                    text: "我知道了"
                    textFormat: Text.PlainText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    color: "white"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: faqDialog.close()
                }
            }
        }
    }

    // The recordings of a word, 80 % of the window high.
    Popup {
        id: pronunciationSheet
        objectName: "pronunciationSheet"
        property string wordId: ""
        property string word: ""

        parent: Overlay.overlay
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        width: parent ? parent.width : 400
        height: parent ? parent.height * 0.8 : 600
        x: 0
        // Dragged down, the sheet follows the finger.
        property real dragOffset: 0
        y: parent ? parent.height - height + pronunciationSheet.dragOffset : 0
        onAboutToShow: pronunciationSheet.dragOffset = 0
        padding: 0
        background: Rectangle {
            radius: Tokens.radiusXLarge
            color: Tokens.card
            // Square lower corners.
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                color: parent.color
            }
        }
        // qmllint disable deferred-property-id
        contentItem: ColumnLayout {
            spacing: Tokens.spacingSmall
            // A drag down anywhere on the sheet but its scrolling recordings moves it: past a
            // quarter of its height, or on a quick swipe, it closes; short of that it goes back.
            SheetDragHandler {
                id: pronunciationDrag
                sheetHeight: pronunciationSheet.height
                onOffsetChanged: pronunciationSheet.dragOffset = pronunciationDrag.offset
                onDismissed: pronunciationSheet.close()
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Tokens.spacingSmall
                implicitWidth: 40
                implicitHeight: 4
                radius: height / 2
                color: Tokens.border
            }
            LayoutRepeater {
                model: pronunciationSheet.opened || pronunciationSheet.visible ? 1 : 0
                delegate: WordPronunciationTab {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    wordId: pronunciationSheet.wordId
                    word: pronunciationSheet.word
                    bounded: true
                }
            }
        }
    }
}
