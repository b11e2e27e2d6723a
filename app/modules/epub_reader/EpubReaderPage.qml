pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.EpubReader

// "/epub-reader", the bookshelf: the imported books as cards (3 columns on phones, 5 on other
// large screens, 6 on desktop-sized windows), the empty state, the loading view, the import
// buttons (app bar and floating), the help sheet, and per book the menu with the information
// sheet and the deletion. Every decision is the controller's.
AppPage {
    id: root

    required property EpubReaderController controller
    required property RouteContext route

    readonly property int columns: root.controller.gridColumns(Screens.isLargeScreen, Screens.isDesktop)
    readonly property real cardRatio: 0.68
    readonly property int columnGap: root.columns === 3 ? Tokens.spacingMedium : Tokens.spacingLarge
    readonly property int rowGap: Tokens.spacingLarge
    // The book whose menu is open, by its id: the shelf may reload under the menu.
    property string menuBookId: ""

    appBar.objectName: "appBar"
    title: "我的书架"
    appBar.titleIcon: "library_books"
    hasLeadingHandler: true
    onBackPressed: Router.back()
    actions: [
        UnifiedAppBarButton {
            objectName: "helpButton"
            icon: "help_outline"
            iconFamily: "Material Icons"
            tooltip: "常见说明"
            onPressed: root.openHelp()
        },
        UnifiedAppBarButton {
            objectName: "importButton"
            icon: "add"
            iconFamily: "Material Icons"
            onPressed: root.controller.importBook()
        }
    ]

    Item {
        id: body
        anchors.fill: parent

        LoadingAnimation {
            objectName: "shelfLoading"
            anchors.centerIn: parent
            visible: root.controller.isLoading
            size: 2
            message: "正在加载书架..."
        }

        GridView {
            id: grid
            objectName: "booksGrid"
            anchors.fill: parent
            anchors.margins: Tokens.spacingLarge
            visible: !root.controller.isLoading && root.controller.bookCount > 0
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            // The floating button keeps room below the last row.
            bottomMargin: Tokens.actionButtonSize * 2
            cellWidth: width / root.columns
            cellHeight: (cellWidth - root.columnGap) / root.cardRatio + root.rowGap
            model: root.controller.bookViews
            delegate: Item {
                id: cell
                required property var row
                required property int index
                width: grid.cellWidth
                height: grid.cellHeight
                EpubBookCard {
                    objectName: "bookCard_" + cell.index
                    x: root.columnGap / 2
                    width: cell.width - root.columnGap
                    height: width / root.cardRatio
                    book: cell.row
                    onTapped: root.controller.openBookAt(cell.index)
                    onLongPressed: root.openMenu(cell.row.id)
                }
            }
        }

        // Centred while it fits; on a window too short for it, it scrolls from its top, with room
        // under it to be read clear of the import button.
        Flickable {
            id: emptyScroller
            objectName: "emptyScroller"
            anchors.fill: parent
            visible: !root.controller.isLoading && root.controller.bookCount === 0
            contentWidth: width
            contentHeight: Math.max(height, emptyColumn.y + emptyColumn.height + importFab.height + 2 * Tokens.spacingXLarge)
            interactive: emptyScroller.contentHeight > emptyScroller.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: emptyColumn
                objectName: "emptyState"
                x: (emptyScroller.width - width) / 2
                y: Math.max(Tokens.spacingLarge, (emptyScroller.height - height) / 2)
                spacing: Tokens.spacingMedium
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Tokens.actionButtonSize * 2
                    height: width
                    radius: width / 2
                    color: Tokens.alpha(Tokens.primary, 0.1)
                    KitIcon {
                        objectName: "emptyStateIcon"
                        anchors.centerIn: parent
                        name: "libraryBooksOutline"
                        size: Tokens.fontSizeDisplay
                        color: Tokens.primary
                    }
                }
                // Both texts wrap at the page's width less its margins (at a large text size on a phone).
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, root.width - 2 * Tokens.spacingXLarge)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    text: "还没有导入书籍"
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeTitle
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, root.width - 2 * Tokens.spacingXLarge)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    text: "点击右上角\"+\"按钮导入 EPUB 格式电子书"
                    color: Tokens.secondaryText
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                }
            }
        }
    }

    KitToolButton {
        id: importFab
        objectName: "importFab"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Tokens.spacingXLarge
        width: Tokens.actionButtonSize * 1.4
        height: width
        iconName: "add"
        iconSize: Tokens.fontSizeHeadline
        tone: "white"
        background: Rectangle {
            radius: width / 2
            color: importFab.down ? Qt.darker(Tokens.primary, 1.15) : Tokens.primary
        }
        onClicked: root.controller.importBook()
    }

    function openHelp() {
        helpSheet.sections = root.controller.helpSections()
        helpSheet.open()
    }

    function openMenu(bookId: string) {
        root.menuBookId = bookId
        bookMenu.open()
    }

    AppFileDialog {
        id: picker
        title: "选择 EPUB 电子书"
        nameFilters: ["EPUB 电子书 (*.epub)"]
        onAccepted: root.controller.filePicked(picker.selectedFile)
        onRejected: root.controller.filePickCancelled()
    }
    Connections {
        target: root.controller
        function onFilePickRequested() { picker.open() }
    }

    // The book menu: information and deletion.
    Popup {
        id: bookMenu
        objectName: "bookMenu"
        parent: Overlay.overlay
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // The shelf behind is dimmed, as behind the shelf's other sheets.
        Overlay.modal: Rectangle { color: Tokens.alpha("black", 0.6) }
        width: parent ? parent.width : root.width
        x: 0
        // Sized by its two rows: the column inside a popup reported no height of its own in time,
        // and the sheet came out as tall as its padding, its rows below the window.
        readonly property real restingHeight: menuInfoRow.height + menuDeleteRow.height + menuRows.spacing
                                              + bookMenu.topPadding + bookMenu.bottomPadding
        height: bookMenu.restingHeight
        y: (parent ? parent.height : root.height) - bookMenu.restingHeight + menuGrip.offset
        padding: Tokens.spacingLarge
        // Rounded on top only: it rises from the window's bottom edge.
        background: Rectangle {
            radius: Tokens.radiusXLarge
            color: Tokens.card
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
        }
        // A drag down anywhere on the menu, its rows included, takes it away as it does the sheets.
        EpubSheetGrip {
            id: menuGrip
            objectName: "bookMenuGrip"
            margin: bookMenu.padding
            sheet: bookMenu
            width: parent.width
            height: parent.height
        }
        Column {
            id: menuRows
            objectName: "bookMenuRows"
            width: parent.width
            spacing: Tokens.spacingSmall
            MenuRow {
                id: menuInfoRow
                objectName: "menuInfo"
                iconName: "info_outline"
                label: "书籍信息"
                onChosen: {
                    bookMenu.close()
                    const index = root.controller.bookIndex(root.menuBookId)
                    if (index >= 0)
                        infoSheet.show(root.controller.bookInfo(index))
                }
            }
            MenuRow {
                id: menuDeleteRow
                objectName: "menuDelete"
                iconName: "delete_outline"
                label: "删除书籍"
                tone: Tokens.error
                onChosen: {
                    bookMenu.close()
                    root.controller.deleteBookAt(root.controller.bookIndex(root.menuBookId))
                }
            }
        }
    }

    EpubBookInfoBottomSheet { id: infoSheet; objectName: "infoSheetPopup" }
    EpubReaderHelpBottomSheet { id: helpSheet; objectName: "helpSheetPopup" }

    component MenuRow: Item {
        id: menuRow
        property string label
        property string iconName
        property color tone: Tokens.text
        signal chosen()
        width: parent ? parent.width : 0
        height: Tokens.buttonHeight
        AppIcon {
            id: menuRowIcon
            anchors.verticalCenter: parent.verticalCenter
            name: menuRow.iconName
            size: Tokens.iconSizeMedium
            color: menuRow.tone
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: menuRowIcon.width + Tokens.spacingMedium
            text: menuRow.label
            color: menuRow.tone
            font.pixelSize: Tokens.fontSizeMedium
            font.family: Tokens.fontFamily
        }
        MouseArea {
            anchors.fill: parent
            onClicked: menuRow.chosen()
        }
    }
}
