pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.CustomWordbook

// The words of one of the user's books: search, single and batch deletion in selection mode, and
// the way on to the word search page.
AppPage {
    id: root
    ModulePalette { id: moduleColors; source: ":/custom_wordbook/palette.json" }
    objectName: "manageWordsPage"
    appBar.objectName: "manageAppBar"
    title: root.controller.isSelectionMode ? "已选 " + root.controller.selectedCount + " 项" : "词书管理"
    hasLeadingHandler: root.controller.isSelectionMode
    // From its own file: the bar's loader cannot make components of this bound file.
    // Owned by the page: a component of nobody's is collected, and the bar loses its icon.
    leading: root.controller.isSelectionMode ? Qt.createComponent(Qt.resolvedUrl("BarCloseIcon.qml"), Component.PreferSynchronous, root) : null
    onBackPressed: root.controller.exitSelectionMode()
    actions: [
        UnifiedAppBarButton {
            objectName: "enterSelectionButton"
            visible: !root.controller.isSelectionMode
            icon: "checklist"
            iconFamily: "Material Icons"
            tooltip: "选择"
            onPressed: root.controller.enterSelectionMode()
        },
        UnifiedAppBarButton {
            objectName: "selectAllWordsButton"
            visible: root.controller.isSelectionMode
            icon: "select_all"
            iconFamily: "Material Icons"
            tooltip: "全选"
            onPressed: root.controller.selectAll()
        },
        UnifiedAppBarButton {
            objectName: "batchDeleteButton"
            visible: root.controller.isSelectionMode
            icon: "delete_sweep"
            iconFamily: "Material Icons"
            color: Tokens.flatWrong
            tooltip: "删除"
            onPressed: root.controller.confirmBatchDeletion()
        }
    ]

    required property CustomWordbookManageWordsController controller
    required property RouteContext route

    readonly property var book: root.controller.book
    readonly property color categoryColor: root.book.categoryColor ?? Tokens.primary
    readonly property bool wide: Screens.isTabletLandscape

    component SearchBox: Rectangle {
        implicitHeight: 48
        radius: Tokens.radiusLarge
        color: Tokens.card
        border.color: Tokens.border
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Tokens.spacingMedium
            anchors.rightMargin: Tokens.spacingSmall
            AppIcon { name: "search"; size: Tokens.fontSizeHeadline; color: Tokens.secondaryText }
            TextField {
                objectName: "manageSearchField"
                Layout.fillWidth: true
                background: null
                color: Tokens.text
                placeholderTextColor: Tokens.secondaryText
                text: root.controller.searchController
                placeholderText: "搜索俄语单词或中文释义..."
                onTextEdited: {
                    root.controller.searchController = text
                    root.controller.searchWords(text)
                }
            }
            // The cross empties the field and leaves the keys in it for the next search.
            KitToolButton {
                objectName: "manageSearchClear"
                focusPolicy: Qt.NoFocus
                visible: root.controller.searchController !== ""
                iconName: "cancel"
                iconSize: 20
                tone: Tokens.secondaryText
                onClicked: root.controller.clearSearch()
            }
        }
    }
    component InfoCard: Rectangle {
        objectName: "manageInfoCard"
        implicitHeight: infoRow.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusLarge
        color: Tokens.alpha(root.categoryColor, 0.08)
        border.color: Tokens.alpha(root.categoryColor, 0.3)
        RowLayout {
            id: infoRow
            anchors.fill: parent
            anchors.margins: Tokens.spacingLarge
            spacing: Tokens.spacingMedium
            Rectangle {
                width: 44; height: 56; radius: Tokens.radiusSmall
                color: root.categoryColor
                AppIcon { anchors.centerIn: parent; name: "book"; size: Tokens.glyphSizeSmall; color: "white" }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: root.book.title ?? ""
                    elide: Text.ElideRight
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
                Row {
                    spacing: Tokens.spacingLarge
                    IconLabel {
                        objectName: "manageWordCount"
                        icon: "layers"
                        label: root.controller.wordCount + " 词"
                        pixelSize: Tokens.fontSizeSmall
                        color: Tokens.secondaryText
                        iconSize: Tokens.fontSizeSmall
                        spacing: Tokens.spacingSmall
                    }
                    IconLabel {
                        icon: "label"
                        label: root.book.category ?? ""
                        pixelSize: Tokens.fontSizeSmall
                        color: Tokens.secondaryText
                        iconSize: Tokens.fontSizeSmall
                        spacing: Tokens.spacingSmall
                    }
                }
            }
        }
    }

    // A window too short for the search, the book's card and the list's own room under them (a
    // phone held sideways, a low window) scrolls the page as one; one that holds them does not move.
    Flickable {
        id: bodyScroll
        objectName: "manageBodyScroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: bodyColumn.height
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: bodyColumn
            width: bodyScroll.width
            height: Math.max(bodyScroll.height, implicitHeight)
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                // Each layout's search box is out of use while its layout is hidden: it would keep the
                // keys after a resize and change the search unseen.
                ColumnLayout {
                    visible: root.wide
                    enabled: root.wide
                    // Its boxes fill its width, which would make it share the row with the list.
                    Layout.fillWidth: false
                    Layout.preferredWidth: 380
                    Layout.fillHeight: true
                    Layout.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingLarge
                    SearchBox { Layout.fillWidth: true }
                    InfoCard { Layout.fillWidth: true }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: stats.implicitHeight + 2 * Tokens.spacingLarge
                        radius: Tokens.radiusLarge
                        color: Tokens.card
                        border.color: Tokens.border
                        ColumnLayout {
                            id: stats
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingLarge
                            IconLabel { icon: "insights"; label: "统计信息"; weight: Font.Bold; pixelSize: Tokens.fontSizeMedium; iconSize: Tokens.fontSizeMedium; spacing: Tokens.spacingSmall }
                            IconLabel { icon: "book"; label: "总单词数  " + root.controller.wordCount; color: Tokens.materialTone("blue"); pixelSize: Tokens.fontSizeBody; iconSize: Tokens.fontSizeBody; spacing: Tokens.spacingSmall }
                            IconLabel { icon: "visibility"; label: "当前显示  " + root.controller.loadedCount; color: Tokens.flatRightDeep; pixelSize: Tokens.fontSizeBody; iconSize: Tokens.fontSizeBody; spacing: Tokens.spacingSmall }
                            IconLabel { visible: root.controller.isSelectionMode; icon: "check_circle"; label: "已选择  " + root.controller.selectedCount; color: moduleColors.color("flatPurple"); pixelSize: Tokens.fontSizeBody; iconSize: Tokens.fontSizeBody; spacing: Tokens.spacingSmall }
                        }
                    }
                    Item { Layout.fillHeight: true }
                }
                Rectangle { visible: root.wide; Layout.fillHeight: true; width: 1; color: Tokens.border }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: Tokens.spacingMedium

                    SearchBox {
                        visible: !root.wide
                        enabled: !root.wide
                        Layout.fillWidth: true
                        Layout.leftMargin: Tokens.spacingLarge
                        Layout.rightMargin: Tokens.spacingLarge
                        Layout.topMargin: Tokens.spacingMedium
                    }
                    InfoCard {
                        visible: !root.wide
                        Layout.fillWidth: true
                        Layout.leftMargin: Tokens.spacingLarge
                        Layout.rightMargin: Tokens.spacingLarge
                    }
                    RowLayout {
                        visible: root.wide
                        Layout.margins: Tokens.spacingLarge
                        IconLabel { icon: "list"; label: "单词列表"; weight: Font.Bold; pixelSize: Tokens.fontSizeMedium; iconSize: Tokens.fontSizeMedium; spacing: Tokens.spacingSmall }
                        Rectangle {
                            implicitWidth: countChip.implicitWidth + 2 * Tokens.spacingSmall
                            implicitHeight: countChip.implicitHeight + Tokens.spacingTiny
                            radius: Tokens.radiusPill
                            color: Tokens.alpha(Tokens.primary, 0.1)
                            Text {
                                id: countChip
                                objectName: "listCountChip"
                                anchors.centerIn: parent
                                text: root.controller.loadedCount + " / " + root.controller.wordCount
                                color: Tokens.primary
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                            }
                        }
                    }

                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        // Room for a few cards under the book's card, wherever the window ends; at most
                        // the window's own height, so the page scrolled to its end shows the list whole.
                        Layout.minimumHeight: root.wide ? 0 : Math.min(bodyScroll.height, 320)

                        LoadingAnimation {
                            anchors.centerIn: parent
                            // Also while the words after an emptied list come up.
                            visible: root.controller.isLoading || (root.controller.isLoadingMore && root.controller.loadedCount === 0)
                            message: "加载中..."
                        }
                        ColumnLayout {
                            objectName: "manageEmpty"
                            anchors.centerIn: parent
                            visible: !root.controller.isLoading && !root.controller.isLoadingMore && root.controller.loadedCount === 0
                            spacing: Tokens.spacingMedium
                            Rectangle {
                                Layout.alignment: Qt.AlignHCenter
                                width: 80; height: 80; radius: height / 2
                                color: Tokens.alpha(Tokens.primary, 0.1)
                                AppIcon { anchors.centerIn: parent; name: "book"; size: 36; color: Tokens.primary }
                            }
                            Text { Layout.alignment: Qt.AlignHCenter; text: "词书为空"; font.bold: true; font.pixelSize: Tokens.fontSizeTitle; font.family: Tokens.fontFamily; color: Tokens.text }
                            Text {
                                objectName: "manageEmptyHint"
                                Layout.alignment: Qt.AlignHCenter
                                horizontalAlignment: Text.AlignHCenter
                                text: "此词书还没有添加任何单词\n点击下方按钮添加单词"
                                font.pixelSize: Tokens.fontSizeBody
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                        }
                        ListView {
                            id: list
                            objectName: "manageWordList"
                            anchors.fill: parent
                            visible: !root.controller.isLoading && root.controller.loadedCount > 0
                            clip: true
                            // On a page that scrolls as one, a drag moves the page until it is
                            // scrolled to its end, the cards after that; at their top a drag back
                            // down moves the page again.
                            interactive: !bodyScroll.interactive || bodyScroll.atYEnd
                            boundsBehavior: bodyScroll.interactive ? Flickable.StopAtBounds : Flickable.DragAndOvershootBounds
                            spacing: 12
                            // A list model that loads its next page as the list reaches its end; this
                            // asks for it a little earlier.
                            model: root.controller.words
                            // Within 200 px of the largest offset (which takes the bottom margin in).
                            // Also as the rows or the view change: a list shorter than the view (a tall
                            // window, a deletion) cannot be scrolled to its end.
                            function nearEnd() {
                                if (list.visible && list.contentHeight > 0
                                        && list.contentY + list.height >= list.originY + list.contentHeight + list.bottomMargin - 200
                                        && root.controller.hasMore && !root.controller.isLoadingMore)
                                    root.controller.loadMore()
                            }
                            onContentYChanged: list.nearEnd()
                            onContentHeightChanged: list.nearEnd()
                            onHeightChanged: list.nearEnd()
                            onVisibleChanged: list.nearEnd()
                            // Room under the last card for the next page's row and for the add button
                            // (a footer item would never be made in this file: bound components, Qt 6.4).
                            bottomMargin: 80 + (root.controller.hasMore ? 40 : 0)
                            delegate: Rectangle {
                                id: wordCard
                                required property var item
                                readonly property bool picked: root.controller.selectedWordIds.indexOf(wordCard.item.id) >= 0
                                objectName: "manageWordCard"
                                x: Tokens.spacingLarge
                                width: list.width - 2 * Tokens.spacingLarge
                                implicitHeight: cardRow.implicitHeight + 2 * Tokens.spacingLarge
                                radius: Tokens.radiusLarge
                                color: Tokens.card
                                border.width: wordCard.picked ? 2 : 1
                                border.color: wordCard.picked ? Tokens.primary : Tokens.border
                                Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }
                                Behavior on border.width { NumberAnimation { duration: Tokens.durationShort } }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: if (root.controller.isSelectionMode) root.controller.toggleWordSelection(wordCard.item.id)
                                    onPressAndHold: {
                                        if (!root.controller.isSelectionMode) {
                                            root.controller.enterSelectionMode()
                                            root.controller.toggleWordSelection(wordCard.item.id)
                                        }
                                    }
                                }
                                RowLayout {
                                    id: cardRow
                                    anchors.fill: parent
                                    anchors.margins: Tokens.spacingLarge
                                    spacing: Tokens.spacingMedium
                                    // The card's tap toggles it.
                                    Rectangle {
                                        objectName: "manageWordCheckBox"
                                        visible: root.controller.isSelectionMode
                                        width: 24
                                        height: 24
                                        radius: Tokens.radiusCheckBox
                                        color: wordCard.picked ? Tokens.primary : "transparent"
                                        border.width: wordCard.picked ? 0 : 2
                                        border.color: Tokens.materialNeutralLight
                                        Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                                        AppIcon {
                                            anchors.centerIn: parent
                                            visible: wordCard.picked
                                            name: "check"
                                            color: "white"
                                            size: Tokens.fontSizeMedium
                                        }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 4
                                        // A long word with its transcription wraps inside the card.
                                        Text {
                                            Layout.fillWidth: true
                                            wrapMode: Text.Wrap
                                            textFormat: Text.PlainText
                                            text: wordCard.item.word + (wordCard.item.pronunciation !== "" ? "  /" + wordCard.item.pronunciation.replace(/^\s*\[(.*)\]\s*$/, "$1") + "/" : "")
                                            font.pixelSize: Tokens.fontSizeTitle
                                            font.bold: true
                                            font.family: Tokens.fontFamily
                                            color: Tokens.text
                                        }
                                        Text { Layout.fillWidth: true; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: wordCard.item.translation; font.family: Tokens.fontFamily; color: Tokens.text }
                                        Rectangle {
                                            visible: wordCard.item.explanation !== ""
                                            Layout.fillWidth: true
                                            implicitHeight: expl.implicitHeight + Tokens.spacingMedium
                                            radius: Tokens.radiusSmall
                                            color: Tokens.alpha(Tokens.secondaryText, 0.08)
                                            Text {
                                                id: expl
                                                anchors.fill: parent
                                                anchors.margins: Tokens.spacingSmall
                                                textFormat: Text.PlainText
                                                text: wordCard.item.explanation
                                                wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight
                                                font.pixelSize: Tokens.fontSizeSmall; font.family: Tokens.fontFamily; color: Tokens.secondaryText
                                            }
                                        }
                                    }
                                    KitToolButton {
                                        objectName: "wordMenuButton"
                                        visible: !root.controller.isSelectionMode
                                        iconName: "more_vert"
                                        tone: Tokens.secondaryText
                                        onClicked: wordMenu.open()
                                        Menu {
                                            id: wordMenu
                                            // In the page's colours, so the menu is not a light patch
                                            // on the dark page.
                                            palette.window: Tokens.card
                                            palette.base: Tokens.card
                                            MenuItem {
                                                id: deleteItem
                                                text: "删除"
                                                // Under the pointer or the keys, lightly tinted so the
                                                // red text stays clear.
                                                background: Rectangle {
                                                    color: deleteItem.highlighted ? Tokens.alpha(Tokens.flatWrong, 0.12) : "transparent"
                                                }
                                                contentItem: IconLabel {
                                                    icon: "delete"
                                                    label: "删除"
                                                    color: Tokens.flatWrong
                                                    pixelSize: Tokens.fontSizeBody
                                                    iconSize: Tokens.fontSizeBody
                                                    spacing: Tokens.spacingSmall
                                                }
                                                onTriggered: root.controller.confirmSingleDeletion(wordCard.item)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        // The row after the last card, in the room the bottom margin keeps; it scrolls
                        // with the cards.
                        Row {
                            objectName: "manageWordLoadingMore"
                            parent: list.contentItem
                            x: (list.width - width) / 2
                            y: list.originY + list.contentHeight + (40 - height) / 2
                            visible: list.visible && root.controller.hasMore && root.controller.isLoadingMore
                            spacing: Tokens.spacingSmall
                            // The kit's ring: the style's busy indicator is a dark speck, lost on the dark page.
                            ProgressRing { width: 20; height: 20; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: "加载中..."; color: Tokens.secondaryText; font.family: Tokens.fontFamily }
                        }
                        AddFab {
                            objectName: "manageAddButton"
                            visible: !root.controller.isSelectionMode
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.margins: Tokens.spacingXLarge
                            onClicked: root.controller.openWordSearch()
                        }
                    }
                }
            }
        }
    }
}
