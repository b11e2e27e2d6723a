pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.StudyPlan

// The word-book selector: a sheet over the page with the learning modes, the word sources and
// the user's books; a tapped book ends it with the choice, the barrier, a drag down or Escape
// with nothing. Made by WordbookSelectorPage::show as an overlay entry.
Item {
    id: root
    objectName: "wordbookSelectorPage"

    required property WordbookSelectorController controller

    readonly property bool dark: Tokens.dark
    readonly property color sheetColor: root.dark ? Tokens.pageBackground : "white"
    readonly property color neutralFill: Tokens.alpha(Tokens.text, 0.05)
    readonly property int bookCardHeight: 124
    readonly property int bookGap: 12
    // Less than one book card's height left under the choices.
    readonly property bool compact: body.height - booksArea.y < root.bookCardHeight
    // Every book card one under the other, or one card's room for the loading and empty views.
    readonly property real allBooksHeight: bookList.count > 0
                                           ? bookList.count * root.bookCardHeight + (bookList.count - 1) * root.bookGap
                                           : root.bookCardHeight

    // While it shows it holds the keyboard, so no key reaches the page under the barrier: Escape
    // and Back dismiss it, every other key is swallowed (Tab moves no focus to a field below); it
    // gives the focus back to where it was when it goes. It is made first and laid into the
    // window's overlay afterwards: it takes the keys once it is there.
    property Item returnFocus: null
    property bool tookKeys: false
    focus: true
    Keys.onPressed: event => {
        event.accepted = true
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape)
            root.controller.dismiss()
    }
    function takeKeys() {
        if (root.tookKeys || !root.Window.window)
            return
        root.tookKeys = true
        root.returnFocus = root.Window.activeFocusItem
        root.forceActiveFocus()
    }
    Component.onCompleted: root.takeKeys()
    onParentChanged: root.takeKeys()
    Component.onDestruction: {
        if (root.activeFocus && root.returnFocus)
            root.returnFocus.forceActiveFocus()
    }

    Rectangle {
        objectName: "selectorBarrier"
        anchors.fill: parent
        color: Tokens.alpha("black", 0.6)
        // A wheel stops here too (over the sheet as well): the page under it stays still.
        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.dismiss()
            onWheel: wheel => { wheel.accepted = true }
        }
    }

    component ChoiceBackground: Item {
        id: choice
        required property bool selected
        property real radius: Tokens.radiusLarge
        // The selected choice lies on a soft shadow in the primary colour.
        ShadowOf {
            target: face
            shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 4, blur: 8, spread: 0})
            cornerRadius: face.radius
            opacity: choice.selected ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
        }
        Rectangle {
            id: face
            anchors.fill: parent
            radius: choice.radius
            border.width: choice.selected ? 0 : 1
            border.color: Tokens.border
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop {
                    position: 0
                    color: choice.selected ? Tokens.primary : root.neutralFill
                    Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                }
                GradientStop {
                    position: 1
                    color: choice.selected ? Tokens.secondary : root.neutralFill
                    Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                }
            }
            Behavior on border.width { NumberAnimation { duration: Tokens.durationShort } }
        }
    }

    Rectangle {
        id: sheet
        objectName: "selectorSheet"
        width: parent.width
        height: parent.height * 0.75
        // Dragged down, the sheet follows the finger.
        y: parent.height - height + sheetDrag.offset
        radius: Tokens.radiusXXLarge
        color: root.sheetColor

        // Keeps taps on the sheet from reaching the barrier.
        MouseArea { anchors.fill: parent }
        // A drag down anywhere on the sheet but its scrolling lists, its modes and books included,
        // moves it: past a quarter of its height, or let go in a quick swipe down, it ends the
        // selector with nothing; short of that it goes back.
        SheetDragHandler {
            id: sheetDrag
            sheetHeight: sheet.height
            onDismissed: root.controller.dismiss()
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: sheet.radius
            color: root.sheetColor
        }

        Item {
            id: handleBand
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: 24
            Rectangle {
                anchors.centerIn: parent
                width: 46
                height: 4
                radius: height / 2
                color: Tokens.border
            }
        }

        // The choices and the books. Where the window leaves the books less than one card's height
        // (a low window, a phone held sideways) they all scroll together and the list shows every
        // book, so that each can be scrolled into sight; otherwise only the list scrolls. The side
        // margins and the foot lie outside, so a drag down there still moves the sheet.
        Flickable {
            id: body
            objectName: "selectorBody"
            anchors.top: handleBand.bottom
            anchors.topMargin: Tokens.spacingMedium
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: Tokens.spacingLarge
            anchors.rightMargin: Tokens.spacingLarge
            anchors.bottomMargin: Tokens.spacingMedium
            // Cut only while it scrolls: at rest the chosen chip's shadow reaches past its sides.
            clip: root.compact
            interactive: root.compact
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: choices.height

            ColumnLayout {
                id: choices
                width: body.width
                height: root.compact ? implicitHeight : body.height
                spacing: Tokens.spacingMedium

                Text {
                    objectName: "selectorTitle"
                    text: "选择学习模式"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    color: Tokens.text
                }
                Flow {
                    id: modes
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    Repeater {
                        model: root.controller.learningModes
                        delegate: Item {
                            id: chip
                            required property string label
                            required property int index
                            readonly property bool selected: root.controller.selectedModeIndex === chip.index
                            objectName: "modeChip_" + chip.index
                            width: chipLabel.implicitWidth + 32
                            height: 36
                            ChoiceBackground {
                                anchors.fill: parent
                                selected: chip.selected
                                radius: height / 2
                            }
                            Text {
                                id: chipLabel
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: chip.label
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeSmall
                                font.bold: chip.selected
                                color: chip.selected ? "white" : Tokens.text
                            }
                            TapHandler {
                                onTapped: root.controller.selectLearningModeAt(chip.index)
                            }
                        }
                    }
                }

                Text {
                    text: "选择数据源"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    color: Tokens.text
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    LayoutRepeater {
                        model: root.controller.dataSources
                        delegate: Item {
                            id: source
                            required property string label
                            required property string icon
                            required property int index
                            readonly property bool selected: root.controller.selectedDataSourceIndex === source.index
                            objectName: "sourceButton_" + source.index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: 64
                            ChoiceBackground {
                                anchors.fill: parent
                                selected: source.selected
                            }
                            Column {
                                anchors.centerIn: parent
                                spacing: 2
                                VocabularyIcon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    name: source.icon
                                    size: 22
                                    color: source.selected ? "white" : Tokens.primary
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    textFormat: Text.PlainText
                                    text: source.label
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeSmall
                                    font.bold: source.selected
                                    color: source.selected ? "white" : Tokens.text
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.controller.selectDataSourceAt(source.index)
                            }
                        }
                    }
                }

                Item {
                    id: booksArea
                    Layout.fillWidth: true
                    Layout.fillHeight: !root.compact
                    Layout.preferredHeight: root.compact ? root.allBooksHeight : 0

                    PageLoading {
                        objectName: "selectorLoading"
                        visible: root.controller.isLoading
                        message: "正在加载词书..."
                    }
                    Text {
                        objectName: "selectorEmpty"
                        anchors.centerIn: parent
                        width: parent.width
                        visible: !root.controller.isLoading && !root.controller.loadFailed && bookList.count === 0
                        text: "暂无可用词书，请在词书商店添加词书"
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        color: Tokens.secondaryText
                    }
                    Column {
                        objectName: "selectorLoadFailed"
                        anchors.centerIn: parent
                        width: parent.width
                        spacing: Tokens.spacingMedium
                        visible: !root.controller.isLoading && root.controller.loadFailed
                        Text {
                            width: parent.width
                            text: "词书加载失败，请检查网络后重试"
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                            color: Tokens.secondaryText
                        }
                        Rectangle {
                            objectName: "selectorRetry"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: retryText.implicitWidth + 2 * Tokens.spacingXLarge
                            height: 40
                            radius: height / 2
                            color: Tokens.primary
                            Text {
                                id: retryText
                                anchors.centerIn: parent
                                text: "重试"
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                font.bold: true
                                color: "white"
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.controller.retry()
                            }
                        }
                    }
                    ListView {
                        id: bookList
                        objectName: "selectorBooks"
                        anchors.fill: parent
                        visible: !root.controller.isLoading && bookList.count > 0
                        interactive: !root.compact
                        clip: true
                        spacing: root.bookGap
                        model: root.controller.books
                        delegate: Item {
                            id: card
                            required property string bookName
                            required property string icon
                            required property color color
                            required property string shortTitle
                            required property int index
                            objectName: "bookCard_" + card.index
                            width: bookList.width
                            height: root.bookCardHeight
                            OptimizedFrostedGlass {
                                anchors.fill: parent
                                borderRadius: Tokens.radiusXLarge
                            }
                            RowLayout {
                                anchors.fill: parent
                                anchors.margins: 12
                                spacing: Tokens.spacingMedium
                                BookShape {
                                    Layout.preferredWidth: 80
                                    Layout.preferredHeight: 100
                                    baseColor: card.color
                                    icon: card.icon
                                    shortTitle: card.shortTitle
                                    titleOnLabel: true
                                }
                                Text {
                                    objectName: "bookName"
                                    Layout.fillWidth: true
                                    text: card.bookName
                                    textFormat: Text.PlainText
                                    maximumLineCount: 2
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideRight
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.bold: true
                                    color: Tokens.text
                                }
                                Rectangle {
                                    width: 32
                                    height: 32
                                    radius: height / 2
                                    color: Tokens.alpha(Tokens.primary, 0.12)
                                    VocabularyIcon {
                                        anchors.centerIn: parent
                                        name: "arrow_forward_ios"
                                        size: 16
                                        color: Tokens.primary
                                    }
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.controller.chooseBook(card.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
