pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// One of the user's own books: cover, title, category and description, four tags, the shortcut to
// add words by search, and the menu of five actions handed to the page by name.
Rectangle {
    id: root
    ModulePalette { id: moduleColors; source: ":/custom_wordbook/palette.json" }

    required property var book
    property bool isLarge: false

    signal action(string name, var book)
    signal addWords(var book)

    readonly property color categoryColor: root.book.categoryColor ?? Tokens.primary
    readonly property bool isPublicBook: root.book.isPublic === 1
    readonly property string difficulty: root.book.difficulty ?? ""
    readonly property color violet: Tokens.materialTone("deepPurple")

    implicitHeight: column.implicitHeight + 2 * column.anchors.margins
    // The larger card keeps a little room at its sides.
    Layout.leftMargin: root.isLarge ? Tokens.spacingSmall : 0
    Layout.rightMargin: root.isLarge ? Tokens.spacingSmall : 0
    radius: Tokens.radiusXLarge
    color: Tokens.alpha(Tokens.panel, 0.9)
    border.color: Tokens.border

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: root.isLarge ? 24 : 20
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: root.isLarge ? 16 : 12
            VocabularyBookCover { book: root.book; isLarge: root.isLarge }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 4
                Text {
                    objectName: "cardTitle"
                    Layout.fillWidth: true
                    text: root.book.title ?? ""
                    wrapMode: Text.Wrap
                    font.bold: true
                    font.pixelSize: root.isLarge ? 22 : 18
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
                Text {
                    text: root.book.category ?? ""
                    font.pixelSize: root.isLarge ? 16 : 14
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
                Text {
                    objectName: "cardDescription"
                    Layout.fillWidth: true
                    visible: (root.book.description ?? "") !== ""
                    text: root.book.description ?? ""
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: root.isLarge ? 14 : 12
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
            }
            KitToolButton {
                objectName: "cardMenuButton"
                Layout.alignment: Qt.AlignTop
                iconName: "more_horiz"
                iconSize: 26
                tone: Tokens.secondaryText
                onClicked: sheet.open()
            }
        }

        Flow {
            objectName: "cardTags"
            Layout.fillWidth: true
            spacing: 8
            VocabularyInfoChip { icon: "menu_book"; label: (root.book.wordCount ?? 0) + "个单词"; color: root.violet; isLarge: root.isLarge }
            VocabularyInfoChip {
                icon: "trending_up"
                label: root.difficulty
                color: root.difficulty === "初级" ? Tokens.flatRightDeep : root.difficulty === "中级" ? moduleColors.color("flatFair")
                     : root.difficulty === "高级" ? Tokens.flatWrong : Tokens.flatNeutral
                isLarge: root.isLarge
            }
            VocabularyInfoChip { icon: "category"; label: root.book.category ?? ""; color: root.categoryColor; isLarge: root.isLarge }
            VocabularyInfoChip {
                icon: root.isPublicBook ? "public" : "lock"
                label: root.isPublicBook ? "公开" : "私有"
                color: root.isPublicBook ? Tokens.flatRightDeep : moduleColors.color("flatFair")
                isLarge: root.isLarge
            }
        }

        Rectangle {
            objectName: "addWordsShortcut"
            Layout.fillWidth: true
            implicitHeight: shortcut.implicitHeight + 2 * Tokens.spacingMedium
            radius: Tokens.radiusLarge
            border.color: Tokens.alpha(root.categoryColor, 0.4)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Tokens.alpha(root.categoryColor, 0.12) }
                GradientStop { position: 1; color: Tokens.alpha(root.categoryColor, 0.04) }
            }
            RowLayout {
                id: shortcut
                anchors.fill: parent
                anchors.margins: Tokens.spacingMedium
                spacing: Tokens.spacingMedium
                Rectangle {
                    Layout.preferredWidth: root.isLarge ? 32 : 28
                    Layout.preferredHeight: Layout.preferredWidth
                    radius: Tokens.radiusSmall
                    color: Tokens.alpha(root.categoryColor, 0.18)
                    AppIcon { anchors.centerIn: parent; name: "search"; size: Tokens.fontSizeMedium; color: root.categoryColor }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: "搜索添加单词"
                        font.weight: Font.DemiBold
                        font.pixelSize: root.isLarge ? 16 : 14
                        font.family: Tokens.fontFamily
                        color: root.categoryColor
                    }
                    Text {
                        objectName: "addWordsHint"
                        Layout.fillWidth: true
                        visible: root.isLarge
                        text: "点击搜索俄语单词并添加到词书中"
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                }
                AppIcon { name: "arrow_forward_ios"; size: Tokens.glyphSizeSmall; color: root.categoryColor }
            }
            MouseArea { anchors.fill: parent; onClicked: root.addWords(root.book) }
        }
    }

    Popup {
        id: sheet
        objectName: "cardActionSheet"
        parent: Overlay.overlay
        modal: true
        width: parent ? parent.width : 400
        x: 0
        // Dragged down, the sheet follows the finger.
        y: parent ? parent.height - height + sheetDrag.offset : 0
        // As tall as its content, however far a drag has moved it, and no taller than most of the
        // window: on a short one the rows scroll under the book's head.
        height: Math.min(sheetContent.implicitHeight + sheet.topPadding + sheet.bottomPadding, (parent ? parent.height : 600) * 0.85)
        onAboutToShow: {
            sheetDrag.reset()
            actionList.contentY = 0
        }
        padding: 20
        // Holds the keys while open: Escape and Back close it instead of reaching the page below.
        focus: true
        // Rounded at the top only: the panel stands on the window's bottom edge.
        background: Rectangle {
            color: Tokens.card
            radius: Tokens.radiusXXLarge
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
        }
        ColumnLayout {
            id: sheetContent
            // A drag down anywhere on the sheet, its rows and buttons included, moves it and may close it.
            SheetDragHandler {
                id: sheetDrag
                // The sheet's padding lies around the item this sits in: a drag from the sheet's edges starts here too.
                margin: sheet.padding
                sheetHeight: sheet.height
                onDismissed: sheet.close()
            }
            width: sheet.availableWidth
            height: sheet.availableHeight
            spacing: Tokens.spacingMedium
            focus: true
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
                    event.accepted = true
                    sheet.close()
                }
            }
            Rectangle { Layout.alignment: Qt.AlignHCenter; width: 40; height: 4; radius: height / 2; color: Tokens.border }
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                VocabularyBookCover { book: root.book; isLarge: false }
                ColumnLayout {
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: root.book.title ?? ""
                        elide: Text.ElideRight
                        font.pixelSize: Tokens.fontSizeTitle
                        font.weight: Font.ExtraBold
                        font.family: Tokens.fontFamily
                        color: Tokens.text
                    }
                    // Wraps where it is wider than the room beside the cover (a narrow phone at a
                    // large text size) rather than widen the sheet's column past its side.
                    Text {
                        objectName: "sheetSubtitle"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: (root.book.wordCount ?? 0) + " 个单词 · " + (root.book.category ?? "")
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                }
            }
            // Once they outgrow the sheet, the rows scroll under its head (a drag on them then scrolls;
            // the margins and the foot still move the sheet).
            Flickable {
                id: actionList
                objectName: "cardActions"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: actionListRows.implicitHeight
                contentHeight: actionListRows.implicitHeight
                // Rows that fit do not rubber-band: a drag on them moves the sheet.
                interactive: actionList.contentHeight > actionList.height + 1
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ColumnLayout {
                    id: actionListRows
                    width: actionList.width
                    spacing: Tokens.spacingMedium
                    LayoutRepeater {
                        model: [
                            { icon: "edit_note", title: "编辑词书", subtitle: "修改名称、描述或封面", name: "edit", color: root.violet },
                            { icon: "add_circle_outline", title: "添加单词", subtitle: "通过搜索或批量导入添加", name: "add_words", color: root.violet },
                            { icon: "list", title: "管理单词", subtitle: "查看、删除或批量编辑", name: "manage", color: root.violet },
                            { icon: "school", title: "添加到学习计划", subtitle: "开始背诵本词书中的单词", name: "add_to_learn", color: Tokens.materialTone("blue") },
                            { icon: root.isPublicBook ? "public_off" : "public", title: root.isPublicBook ? "设为私有" : "设为公开",
                              subtitle: root.isPublicBook ? "仅自己可见" : "分享给其他用户", name: "share", color: root.violet }
                        ]
                        delegate: ItemDelegate {
                            id: item
                            required property var modelData
                            objectName: "sheetItem_" + item.modelData.name
                            Layout.fillWidth: true
                            // On the sheet's own colour (the style's fill is its light base, under
                            // which the dark theme's text cannot be read); the ink shows a press.
                            background: Item {}
                            // A press spreads ink over the whole row from where it landed.
                            InkRipple {
                                id: ink
                                anchors.fill: parent
                                radius: Tokens.radiusMedium
                                color: Tokens.alpha(item.modelData.color, 0.12)
                                opacity: 0
                            }
                            ParallelAnimation {
                                id: spreadInk
                                NumberAnimation { target: ink; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
                                NumberAnimation { target: ink; property: "opacity"; to: 1; duration: Tokens.durationFast }
                            }
                            NumberAnimation { id: fadeInk; target: ink; property: "opacity"; to: 0; duration: Tokens.durationMedium }
                            onPressed: {
                                fadeInk.stop()
                                ink.center = Qt.point(item.pressX, item.pressY)
                                spreadInk.restart()
                            }
                            onReleased: fadeInk.restart()
                            onCanceled: fadeInk.restart()
                            contentItem: RowLayout {
                                spacing: Tokens.spacingMedium
                                Rectangle {
                                    Layout.preferredWidth: 40; Layout.preferredHeight: 40; radius: Tokens.radiusIconBox
                                    color: Tokens.alpha(item.modelData.color, 0.12)
                                    AppIcon { objectName: "sheetItemIcon"; anchors.centerIn: parent; name: item.modelData.icon; color: item.modelData.color; size: Tokens.fontSizeTitle }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text { objectName: "sheetItemTitle"; Layout.fillWidth: true; textFormat: Text.PlainText; text: item.modelData.title; font.pixelSize: Tokens.fontSizeMedium; font.weight: Font.DemiBold; font.family: Tokens.fontFamily; color: Tokens.text }
                                    Text { Layout.fillWidth: true; textFormat: Text.PlainText; text: item.modelData.subtitle; font.pixelSize: Tokens.fontSizeCaption; font.family: Tokens.fontFamily; color: Tokens.secondaryText }
                                }
                                AppIcon { name: "chevron_right"; size: Tokens.fontSizeTitle; color: Tokens.secondaryText }
                            }
                            onClicked: {
                                sheet.close()
                                root.action(item.modelData.name, root.book)
                            }
                        }
                    }
                }
            }
        }
    }
}
