pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.WordLearning

// The walkman's word picker: a modal sheet over the page with the loaded words of the book, a
// search field and the book's labels; a tapped word closes the sheet and becomes the walkman's
// current word. Made by WalkmanWordPickerBottomSheetManager as an overlay entry.
Item {
    id: root
    ModulePalette { id: moduleColors; source: ":/word_learning/palette.json" }

    required property WalkmanWordPickerBottomSheetState sheetState

    readonly property bool dark: Tokens.dark
    readonly property color sheetColor: Tokens.sheet
    readonly property color fieldColor: moduleColors.color("sheetField")

    // Escape and Back close the sheet as its barrier does: it takes the keys while it is shown
    // (the search field passes them on) and gives them back to where they were when it closes,
    // so they never reach the walkman page under it. Tab and Backtab go between the sheet and its
    // search field only, never on to the page's controls under the barrier.
    property Item returnFocus: null
    focus: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
            event.accepted = true
            root.sheetState.close()
        } else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            event.accepted = true
            if (search.activeFocus)
                root.forceActiveFocus()
            else
                search.forceActiveFocus()
        }
    }
    Connections {
        target: root.sheetState
        function onCloseRequested() {
            if (root.returnFocus)
                root.returnFocus.forceActiveFocus()
            root.returnFocus = null
        }
    }
    // A new layout of the sheet (the window resized) takes up loading the rest of the word book
    // again, in case a pass stopped on a failed page; the first comes with the opening.
    property bool built: false
    Component.onCompleted: {
        root.returnFocus = root.Window.activeFocusItem
        root.forceActiveFocus()
        root.built = true
    }
    onWidthChanged: if (root.built) root.sheetState.preload()
    onHeightChanged: if (root.built) root.sheetState.preload()

    // The barrier: 60 % black; a tap closes the sheet. Neither it nor the sheet lets a wheel
    // through to the page under them.
    Rectangle {
        objectName: "pickerBarrier"
        anchors.fill: parent
        color: Tokens.alpha("black", 0.6)
        MouseArea {
            anchors.fill: parent
            onClicked: root.sheetState.close()
            onWheel: wheel => { wheel.accepted = true }
        }
    }

    Rectangle {
        id: sheet
        objectName: "pickerSheet"
        width: parent.width
        height: parent.height * 0.9
        // Follows a drag down anywhere on it.
        y: parent.height - height + sheetDrag.offset
        radius: Tokens.radiusXXLarge
        color: root.sheetColor

        // Keeps taps and wheels on the sheet from reaching the barrier and the page.
        MouseArea {
            anchors.fill: parent
            onWheel: wheel => { wheel.accepted = true }
        }
        // A drag down anywhere on the sheet moves it: past a quarter of its height, or let go in a
        // swipe down faster than 700 px/s, it closes; short of that it goes back. A list that
        // scrolls keeps its own drags below the header, and the search field its own.
        SheetDragHandler {
            id: sheetDrag
            sheetHeight: sheet.height
            scope: content
            headerHeight: header.y + header.height
            onDismissed: root.sheetState.close()
        }
        // Square bottom corners under the rounded top ones.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: sheet.radius
            color: root.sheetColor
        }

        ColumnLayout {
            id: content
            anchors.fill: parent
            anchors.bottomMargin: Tokens.spacingMedium
            spacing: 0

            // Drag handle.
            Item {
                objectName: "pickerHandle"
                Layout.fillWidth: true
                implicitHeight: 24
                Rectangle {
                    anchors.centerIn: parent
                    width: 46
                    height: 4
                    radius: height / 2
                    color: moduleColors.color("sheetHandle")
                }
            }

            // _SheetHeader
            ColumnLayout {
                id: header
                Layout.fillWidth: true
                Layout.leftMargin: Tokens.spacingLarge
                Layout.rightMargin: Tokens.spacingLarge
                spacing: Tokens.spacingSmall
                Text {
                    objectName: "pickerTitle"
                    Layout.fillWidth: true
                    text: root.sheetState.title
                    textFormat: Text.PlainText
                    // A long book name breaks into lines rather than ending in an ellipsis.
                    wrapMode: Text.Wrap
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    color: Tokens.text
                }
                Row {
                    spacing: Tokens.spacingSmall
                    PickerInfoChip {
                        icon: "album"
                        label: root.sheetState.learningModeLabel
                    }
                    PickerInfoChip {
                        icon: "auto_awesome"
                        label: root.sheetState.dataSourceLabel
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    PickerStatBadge {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: "已加载"
                        value: root.sheetState.loadedText
                    }
                    PickerStatBadge {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: "词书总量"
                        value: root.sheetState.totalText
                    }
                    PickerStatBadge {
                        objectName: "pickerCurrentBadge"
                        Layout.maximumWidth: 110
                        Layout.preferredWidth: Math.min(110, implicitWidth)
                        label: "当前单词"
                        value: root.sheetState.currentText
                    }
                }
            }

            // Search field.
            TextField {
                id: search
                objectName: "pickerSearch"
                Layout.fillWidth: true
                Layout.leftMargin: Tokens.spacingLarge
                Layout.rightMargin: Tokens.spacingLarge
                Layout.topMargin: Tokens.spacingMedium
                Layout.bottomMargin: Tokens.spacingSmall
                implicitHeight: 44
                leftPadding: 40
                rightPadding: 40
                placeholderText: "搜索单词或中文释义"
                placeholderTextColor: Tokens.secondaryText
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                onTextChanged: root.sheetState.setSearchText(search.text)
                // A field that takes Tab would hand the keys on along the window's chain.
                Keys.onTabPressed: event => {
                    event.accepted = true
                    root.forceActiveFocus()
                }
                Keys.onBacktabPressed: event => {
                    event.accepted = true
                    root.forceActiveFocus()
                }
                background: Rectangle {
                    radius: height / 2
                    color: root.fieldColor
                }
                VocabularyIcon {
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    size: 20
                    color: Tokens.secondaryText
                }
                VocabularyIcon {
                    objectName: "pickerClear"
                    visible: root.sheetState.searchText !== ""
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "close"
                    size: 20
                    color: Tokens.secondaryText
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -8
                        onClicked: search.clear()
                    }
                }
            }

            // The word list area.
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                PageLoading {
                    objectName: "pickerLoading"
                    visible: root.sheetState.listView === "loading"
                    message: "正在加载单词..."
                }

                // _EmptyState
                Column {
                    objectName: "pickerEmpty"
                    visible: root.sheetState.listView === "empty"
                    anchors.centerIn: parent
                    width: parent.width - 2 * Tokens.spacingXLarge
                    spacing: Tokens.spacingSmall
                    VocabularyIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "sentiment_dissatisfied"
                        size: 48
                        color: Tokens.secondaryText
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: root.sheetState.emptyTitle
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        font.weight: Font.Medium
                        color: Tokens.text
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "试试其他关键词，或清空搜索"
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeLabel
                        color: Tokens.secondaryText
                    }
                }

                // The side margins lie outside the list: a drag down that starts in them moves the
                // sheet, one on the words scrolls them.
                ListView {
                    id: list
                    objectName: "pickerList"
                    anchors.fill: parent
                    anchors.leftMargin: Tokens.spacingLarge
                    anchors.rightMargin: Tokens.spacingLarge
                    visible: root.sheetState.listView === "list"
                    clip: true
                    spacing: 6
                    model: root.sheetState.tiles
                    onContentYChanged: list.reportScroll()
                    onContentHeightChanged: list.reportScroll()
                    function reportScroll() {
                        if (list.visible && list.contentHeight > 0)
                            root.sheetState.onScrolled(list.contentHeight + list.bottomMargin - (list.contentY - list.originY) - list.height);
                    }

                    delegate: PickerWordTile {
                        required property var row
                        width: list.width
                        number: row.number
                        word: row.word
                        translation: row.translation
                        isCurrent: row.isCurrent
                        onTapped: root.sheetState.selectWord(row.index)
                    }

                    // The further item after the last word while more pages remain; it lies in
                    // the list's bottom margin, so it scrolls with the words and counts in the
                    // distance to the list's end.
                    bottomMargin: loadMoreItem.height
                    PickerLoadMoreFooter {
                        id: loadMoreItem
                        parent: list.contentItem
                        y: list.originY + list.contentHeight
                        width: list.width
                        height: implicitHeight
                        shown: root.sheetState.showLoadMore
                    }
                }
            }
        }
    }
}
