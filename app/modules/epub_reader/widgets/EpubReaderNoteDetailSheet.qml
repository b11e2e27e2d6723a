import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.EpubReader

// "笔记详情": the quoted passage under the note's colour and the learner's note, and the delete
// button.
EpubReaderSheet {
    id: root

    required property EpubReaderViewController controller
    property var note: ({})

    function show(view: var) {
        root.note = view;
        // Each note opens at its top, not where the last one was scrolled to.
        noteScroller.contentY = noteScroller.originY;
        root.open();
    }

    objectName: "noteDetailSheet"
    title: "笔记详情"
    heightShare: 0.85
    fitContentHeight: noteColumn.implicitHeight
    enterDuration: 250
    exitDuration: 200

    titleActions: [
        KitToolButton {
            objectName: "deleteNoteButton"
            iconName: "delete_outline"
            tone: Tokens.error
            ToolTip.visible: hovered
            ToolTip.text: "删除笔记"
            // The reader asks first; a confirmed deletion closes the sheet before it deletes.
            onClicked: root.controller.confirmDeleteNote(root.note.id, () => root.close())
        }
    ]

    // A long passage or note scrolls inside the sheet.
    Flickable {
        id: noteScroller
        objectName: "noteDetailScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: noteColumn.implicitHeight
        interactive: contentHeight > height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: noteColumn
            width: parent.width
            spacing: Tokens.spacingLarge
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: quote.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusMedium
                color: Tokens.alpha(Tokens.border, 0.3)
                Rectangle {
                    width: Tokens.spacingTiny
                    height: parent.height
                    color: root.note.color ?? Tokens.primary
                }
                ColumnLayout {
                    id: quote
                    x: Tokens.spacingLarge
                    y: Tokens.spacingMedium
                    width: parent.width - 2 * Tokens.spacingLarge
                    Row {
                        spacing: Tokens.spacingTiny
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "format_quote"
                            size: Tokens.fontSizeCaption + 4
                            color: root.note.color ?? Tokens.primary
                        }
                        // In the sheet's muted text colour: the default yellow of a note could
                        // not be read on the light quote box.
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "原文"
                            color: Tokens.secondaryText
                            font.pixelSize: Tokens.fontSizeCaption
                        }
                    }
                    Text {
                        objectName: "noteDetailQuote"
                        Layout.fillWidth: true
                        text: root.note.selectedText ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                        font.italic: true
                        font.family: "Serif"
                        font.pixelSize: Tokens.fontSizeBody
                        color: Tokens.text
                    }
                }
            }
            Text {
                text: "我的想法"
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeCaption
            }
            Text {
                objectName: "noteDetailContent"
                Layout.fillWidth: true
                text: root.note.noteContent ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeMedium
            }
        }
    }
}
