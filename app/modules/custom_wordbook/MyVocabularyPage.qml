pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.CustomWordbook
import Zorkamo.Vocabulary

// The user's own word books as cards: creating one, refreshing the list, and the five actions of
// each book. A tablet in landscape shows them in a grid of up to three columns.
AppPage {
    id: root
    objectName: "myVocabularyPage"
    title: "我的词书"
    // From its own file: the bar's loader cannot make components of this bound file.
    // Owned by the page: a component of nobody's is collected, and the bar loses its icon.
    leading: Qt.createComponent(Qt.resolvedUrl("BarBookmarkIcon.qml"), Component.PreferSynchronous, root)
    actions: [
        UnifiedAppBarButton {
            id: refreshButton
            objectName: "refreshButton"
            // The icon is drawn here so that it turns alone, not with its box.
            icon: ""
            iconFamily: "Material Icons"
            tooltip: "刷新"
            color: Tokens.tone("blue")
            onPressed: pageState.refresh()
            AppIcon {
                objectName: "refreshIcon"
                x: 8
                y: 8
                name: "refresh"
                size: 20
                color: refreshButton.color
                RotationAnimation on rotation { id: refreshTurn; running: false; from: 0; to: 360; duration: Tokens.durationVeryLong }
            }
        },
        UnifiedAppBarButton {
            objectName: "appBarAddButton"
            icon: "add"
            iconFamily: "Material Icons"
            tooltip: "创建词书"
            onPressed: pageState.showCreate()
        }
    ]

    required property CustomWordbookController controller
    required property RouteContext route

    readonly property var books: root.controller.myCustomWordbooks
    readonly property bool wide: Screens.isTabletLandscape

    MyVocabularyPageState {
        id: pageState
        controller: root.controller
        onRefreshAnimation: refreshTurn.restart()
    }
    Component.onCompleted: pageState.load()

    // A window too short for the header and the list's own room under it (a phone held sideways,
    // a low window) scrolls the page as one: the header rides at the top of the list, and the
    // floating button under the last card, so it never lies over a card's buttons.
    readonly property bool scrollsAsOne: scroller.visible && booksRepeater.count > 0
                                         && body.height - topHeader.implicitHeight < 320

    ColumnLayout {
        id: body
        anchors.fill: parent
        spacing: 0

        VocabularyHeaderCard {
            id: topHeader
            visible: !root.scrollsAsOne
            Layout.fillWidth: true
            Layout.leftMargin: Tokens.spacingLarge
            Layout.rightMargin: Tokens.spacingLarge
            onAdd: pageState.showCreate()
        }

        Item {
            id: listArea
            Layout.fillWidth: true
            Layout.fillHeight: true

            PageLoading {
                objectName: "booksLoading"
                visible: pageState.isLoading
                message: "加载中..."
            }

            // The empty list's invitation, centred; on a window too short for it, it scrolls from its top.
            Flickable {
                id: emptyScroller
                objectName: "booksEmptyScroller"
                anchors.fill: parent
                visible: !pageState.isLoading && root.controller.bookCount === 0
                contentWidth: width
                contentHeight: Math.max(height, emptyColumn.implicitHeight + 2 * Tokens.spacingLarge)
                interactive: emptyScroller.contentHeight > emptyScroller.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                ColumnLayout {
                    id: emptyColumn
                    objectName: "booksEmpty"
                    x: (emptyScroller.width - width) / 2
                    y: (emptyScroller.contentHeight - height) / 2
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        width: 88; height: 88; radius: height / 2
                        color: Tokens.alpha(Tokens.primary, 0.1)
                        AppIcon { anchors.centerIn: parent; name: "bookmark"; size: Tokens.glyphSizeXLarge; color: Tokens.primary }
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: "还没有创建词书"
                        font.pixelSize: Tokens.fontSizeTitle
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: Tokens.text
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: "点击下方按钮创建您的第一个词书"
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                    KitButton {
                        objectName: "emptyCreateButton"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: Tokens.spacingSmall
                        text: "创建词书"
                        leftPadding: 28
                        rightPadding: 28
                        topPadding: 12
                        bottomPadding: 12
                        onClicked: pageState.showCreate()
                        contentItem: IconLabel {
                            icon: "add"
                            label: "创建词书"
                            weight: Font.Bold
                            color: "white"
                            pixelSize: Tokens.fontSizeBody
                            iconSize: Tokens.fontSizeBody
                            spacing: Tokens.spacingSmall
                        }
                    }
                }
            }

            Flickable {
                id: scroller
                objectName: "booksList"
                anchors.fill: parent
                visible: !pageState.isLoading && root.controller.bookCount > 0
                clip: true
                // The grid and the narrow list each come back where they were last left while the
                // page lives: one's position means nothing in the other's layout.
                property real narrowY: 0
                property real wideY: 0
                readonly property bool wideLayout: root.wide
                onWideLayoutChanged: {
                    if (wideLayout)
                        narrowY = contentY
                    else
                        wideY = contentY
                    contentY = wideLayout ? wideY : narrowY
                }
                // The last card clears the floating button; the grid has 24 px after it.
                contentHeight: listColumn.implicitHeight + (root.wide ? 24 + (Screens.isPhone ? 140 : 40) : 140)
                ColumnLayout {
                    id: listColumn
                    x: root.wide ? 20 : 16
                    width: scroller.width - 2 * x
                    spacing: 0
                    // Shown while the page scrolls as one. Kept as wide as the list while hidden:
                    // a layout leaves a hidden item's width alone, and at none its lines would
                    // never settle.
                    VocabularyHeaderCard {
                        visible: root.scrollsAsOne
                        width: listColumn.width
                        Layout.fillWidth: true
                        onAdd: pageState.showCreate()
                    }
                    RowLayout {
                        Layout.topMargin: Tokens.spacingLarge
                        Layout.bottomMargin: Tokens.spacingLarge
                        spacing: Tokens.spacingSmall
                        Rectangle { width: 4; height: 20; radius: width / 2; color: Tokens.primary }
                        Text {
                            text: "我的自定义词书"
                            font.pixelSize: Tokens.fontSizeMedium
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: Tokens.text
                        }
                        Rectangle {
                            implicitWidth: countLabel.implicitWidth + 2 * Tokens.spacingSmall
                            implicitHeight: countLabel.implicitHeight + 4
                            radius: Tokens.radiusPill
                            color: Tokens.alpha(Tokens.primary, 0.1)
                            Text {
                                id: countLabel
                                objectName: "bookCount"
                                anchors.centerIn: parent
                                text: root.controller.bookCount
                                font.pixelSize: Tokens.fontSizeSmall
                                color: Tokens.primary
                            }
                        }
                    }
                    GridLayout {
                        id: booksGrid
                        objectName: "booksGrid"
                        Layout.fillWidth: true
                        columns: root.wide ? pageState.gridColumns(listColumn.width) : 1
                        columnSpacing: 16
                        rowSpacing: 16
                        LayoutRepeater {
                            id: booksRepeater
                            model: root.books
                            delegate: CustomWordbookCard {
                                id: card
                                required property var row
                                objectName: "customWordbookCard"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Layout.alignment: Qt.AlignTop
                                // Grid cells are 1.2 times as wide as high, never shorter than the card.
                                Layout.preferredHeight: root.wide ? Math.max(card.implicitHeight, width / 1.2) : -1
                                book: card.row
                                isLarge: root.wide
                                onAction: (name, book) => pageState.handleAction(name, book)
                                onAddWords: book => pageState.handleAction("add_words", book)
                            }
                        }
                    }
                }
            }

            // Over the bottom right of the list; on a page that scrolls as one, under the last card.
            AddFab {
                id: floatingAdd
                objectName: "floatingAddButton"
                parent: root.scrollsAsOne ? scroller.contentItem : listArea
                x: (root.scrollsAsOne ? scroller.width : listArea.width) - width - Tokens.spacingXLarge
                y: root.scrollsAsOne ? listColumn.y + listColumn.implicitHeight + Tokens.spacingXLarge
                                     : listArea.height - height - Tokens.spacingXLarge
                z: 1
                onClicked: pageState.showCreate()
            }
        }
    }
}
