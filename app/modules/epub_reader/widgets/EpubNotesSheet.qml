pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.EpubReader

// "我的笔记": every note of the open book, with its chapter, quote, note and age; a tap jumps to
// the note, the delete button removes it after a question.
EpubReaderSheet {
    id: root

    required property EpubReaderViewController controller

    function show() {
        notesState.load();
        // One popup serves every opening: each starts at the top of its list, as a new sheet.
        notesList.contentY = notesList.originY - notesList.topMargin;
        root.open();
    }

    title: "我的笔记"
    subtitle: "共 " + notesState.count + " 条笔记"
    subtitleName: "notesCount"
    subtitleColor: EpubReaderLook.notesMuted(Tokens.dark)
    icon: "note"
    iconTile: true
    heightShare: 0.75
    cornerRadius: Tokens.spacingHuge
    sheetColor: EpubReaderLook.drawerBackground(Tokens.dark)
    shadow: ({color: Tokens.alpha("black", 0.2), x: 0, y: -8, blur: 24, spread: 0})
    showHandle: false
    titleColor: EpubReaderLook.notesTitle(Tokens.dark)
    closeTone: EpubReaderLook.notesTitle(Tokens.dark)
    dividerColor: EpubReaderLook.notesRule(Tokens.dark)

    EpubNotesBottomSheet {
        id: notesState
        bookId: root.controller.bookId
        filePath: root.controller.bookFilePath
        onNoteDeleted: root.controller.reloadChapterNotes()
    }

    // The loading indicator and the empty state in the middle of the content, or the list.
    Item {
        objectName: "notesSheet"
        anchors.fill: parent
        // Inside the open sheet the keyboard goes here first: Back closes it as Escape does.
        focus: true
        Keys.onBackPressed: event => {
            event.accepted = true;
            root.close();
        }
        LoadingAnimation {
            anchors.centerIn: parent
            visible: notesState.isLoading
        }
        ColumnLayout {
            objectName: "notesEmpty"
            anchors.centerIn: parent
            visible: !notesState.isLoading && notesState.count === 0
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "note"
                size: EpubReaderLook.emptyIconSize()
                color: EpubReaderLook.notesEmptyIcon(Tokens.dark)
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "还没有笔记"
                color: EpubReaderLook.notesMuted(Tokens.dark)
                font.pixelSize: Tokens.fontSizeMedium
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "在阅读时选中文本可以添加笔记"
                color: EpubReaderLook.notesHint()
                font.pixelSize: Tokens.fontSizeSmall
            }
        }
        // The list 16 below the header's line, as on its other sides.
        Item {
            anchors.fill: parent
            anchors.topMargin: Tokens.spacingLarge - Tokens.spacingMedium
            ListView {
                id: notesList
                objectName: "notesList"
                anchors.fill: parent
                visible: !notesState.isLoading && notesState.count > 0
                clip: true
                // Always draggable, so that a short list can be pulled to refresh too.
                boundsBehavior: Flickable.DragAndOvershootBounds
                boundsMovement: Flickable.FollowBoundsBehavior
                flickableDirection: Flickable.VerticalFlick
                spacing: Tokens.spacingMedium
                // 12 below the last card as below every other.
                bottomMargin: Tokens.spacingMedium
                model: notesState.notes
                delegate: Rectangle {
                    id: card
                    required property var row
                    required property string chapterTitle
                    required property string selectedText
                    required property string noteContent
                    required property string age
                    required property int index
                    objectName: "noteCard_" + card.index
                    width: ListView.view.width
                    implicitHeight: cardColumn.implicitHeight + 2 * Tokens.spacingMedium
                    radius: Tokens.radiusMedium
                    color: EpubReaderLook.noteCardFill(Tokens.dark)
                    border.width: Tokens.borderWidth
                    border.color: EpubReaderLook.noteCardBorder(Tokens.dark)
                    TapHandler {
                        onTapped: {
                            root.controller.goToNote(card.row);
                            root.close();
                        }
                    }
                    ColumnLayout {
                        id: cardColumn
                        x: Tokens.spacingMedium
                        y: Tokens.spacingMedium
                        width: parent.width - 2 * Tokens.spacingMedium
                        RowLayout {
                            Layout.fillWidth: true
                            AppIcon {
                                name: "bookmark_border"
                                size: Tokens.fontSizeCaption + 2
                                color: Tokens.primary
                            }
                            Text {
                                objectName: "noteChapterTitle"
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: card.chapterTitle
                                // A long title gives way before the bin.
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: Tokens.primary
                                font.pixelSize: Tokens.fontSizeCaption
                                font.weight: Font.DemiBold
                            }
                            // Compact: the icon alone, without the button's usual margin.
                            KitToolButton {
                                objectName: "deleteNote_" + card.index
                                implicitWidth: Tokens.iconSizeSmall
                                implicitHeight: Tokens.iconSizeSmall
                                padding: 0
                                iconName: "delete_outline"
                                iconSize: Tokens.iconSizeSmall
                                tone: EpubReaderLook.notesMuted(Tokens.dark)
                                onClicked: notesState.confirmDelete(card.row.id)
                            }
                        }
                        // The quote on a box of its own.
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: quote.implicitHeight + 2 * Tokens.spacingSmall
                            radius: Tokens.radiusSmall
                            color: Tokens.dark ? Tokens.alpha("black", 0.3) : "white"
                            Text {
                                id: quote
                                x: Tokens.spacingSmall
                                y: Tokens.spacingSmall
                                width: parent.width - 2 * Tokens.spacingSmall
                                text: card.selectedText
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: EpubReaderLook.noteQuoteText(Tokens.dark)
                                font.pixelSize: Tokens.fontSizeBody - 1
                                font.weight: Font.Medium
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: card.noteContent
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            lineHeight: 1.5
                            color: EpubReaderLook.noteBody(Tokens.dark)
                            font.pixelSize: Tokens.fontSizeBody - 1
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: card.age
                            color: EpubReaderLook.notesHint()
                            font.pixelSize: Tokens.fontSizeCaption
                        }
                    }
                }
            }
            UnifiedSliverRefreshControl {
                objectName: "notesRefresh"
                visible: notesList.visible
                flickable: notesList
                refreshAction: () => new Promise(resolve => notesState.refresh(resolve))
            }
        }
    }
}
