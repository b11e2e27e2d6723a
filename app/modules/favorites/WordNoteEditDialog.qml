pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Favorites

// The note editor as a bottom sheet: the word, an optional title, the content, the share switch
// and the submit button; in edit mode also the bin. It closes itself when a save or delete
// succeeds; `sheetClosed` tells the block whether a note came back and which mode it was in, and
// `savedAfterClose` that a save or delete whose sheet had gone succeeded after all.
Popup {
    id: root
    objectName: "wordNoteEditor"

    signal sheetClosed(bool saved, bool wasEdit)
    signal snackbar(string title, string message, color tone)
    signal savedAfterClose()

    function showCreateDialog(wordId: string, word: string) {
        editor.startCreate(wordId, word)
        root.open()
    }
    function showEditDialog(block: WordNoteWidgetState, index: int, word: string) {
        editor.startEditFrom(block, index, word)
        root.open()
    }

    WordNoteEditDialogState {
        id: editor
        // Closing a sheet that is already gone does nothing.
        onFinished: root.close()
        onSnackbar: (title, message, tone) => root.snackbar(title, message, tone)
        onSavedAfterClose: root.savedAfterClose()
    }

    onClosed: {
        root.sheetClosed(editor.hasResult, editor.isEditMode)
        editor.end()
    }
    // Each opening is a new sheet: it starts at the top, not where the last one was scrolled.
    onAboutToShow: {
        scroller.contentY = scroller.originY
        contentScroll.ScrollBar.vertical.position = 0
        sheetDrag.reset()
    }

    readonly property real keyboardHeight: editor.keyboardHeight
    readonly property real maxHeight: parent ? parent.height * 0.85 : 600

    parent: Overlay.overlay
    width: parent ? parent.width : 400
    height: Math.min(sheet.implicitHeight, root.maxHeight)
    x: 0
    // Dragged down, the sheet follows the finger.
    y: parent ? parent.height - root.height + sheetDrag.offset : 0
    modal: true
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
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

    component Label: Text {
        font.pixelSize: Tokens.fontSizeSmall
        font.bold: true
        font.family: Tokens.fontFamily
        color: Tokens.text
    }
    component Counter: Text {
        Layout.alignment: Qt.AlignRight
        font.pixelSize: Tokens.fontSizeCaption
        font.family: Tokens.fontFamily
        color: Tokens.secondaryText
    }

    ColumnLayout {
        id: sheet
        anchors.fill: parent
        spacing: 0
        // A drag down anywhere on the sheet but its text fields and its scrolling body moves it:
        // past a quarter of its height, or on a quick swipe, it closes and drops what was typed;
        // short of that it goes back.
        SheetDragHandler {
            id: sheetDrag
            sheetHeight: root.height
            onDismissed: root.close()
        }

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            Layout.bottomMargin: 8
            width: 36
            height: 4
            radius: height / 2
            color: Tokens.dark ? Tokens.alpha("white", 0.15) : Tokens.alpha("black", 0.15)
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 12
            spacing: Tokens.spacingSmall
            AppIcon {
                objectName: "editorHeaderIcon"
                name: editor.isEditMode ? "edit" : "add"
                size: Tokens.fontSizeTitle + 6
                color: Tokens.primary
            }
            Text {
                objectName: "editorHeader"
                Layout.fillWidth: true
                text: editor.headerText
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.ExtraBold
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            UnifiedAppBarButton {
                objectName: "deleteNoteButton"
                visible: editor.isEditMode
                enabled: editor.canDelete
                opacity: enabled ? 1 : 0.4
                icon: "delete_outline"
                iconFamily: "Material Icons"
                color: Tokens.error
                onPressed: {
                    if (editor.canDelete)
                        deleteConfirm.open()
                }
            }
            UnifiedAppBarButton {
                objectName: "noteEditorClose"
                icon: "close"
                iconFamily: "Material Icons"
                color: Tokens.secondaryText
                onPressed: root.close()
            }
        }

        // The side margins and the 24 px free below the form lie outside the scrolling form: a drag
        // down that starts in them moves the sheet, one on the form scrolls it.
        Flickable {
            id: scroller
            objectName: "noteForm"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 24
            // The on-screen keyboard's height below the form while it shows.
            Layout.preferredHeight: form.y + form.implicitHeight + root.keyboardHeight
            contentWidth: width
            contentHeight: form.y + form.implicitHeight + root.keyboardHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: form
                y: Tokens.spacingMedium
                width: scroller.width
                spacing: Tokens.spacingSmall

                // The word's chip keeps inside the form: a long word at a large text size on a
                // narrow phone is set smaller, a phrase wraps.
                Rectangle {
                    objectName: "noteWordChip"
                    Layout.alignment: Qt.AlignLeft
                    Layout.maximumWidth: form.width
                    implicitWidth: chipRow.implicitWidth + 2 * Tokens.spacingMedium
                    implicitHeight: chipRow.implicitHeight + Tokens.spacingSmall
                    radius: Tokens.radiusPill
                    color: Tokens.alpha(Tokens.primary, 0.1)
                    RowLayout {
                        id: chipRow
                        x: Tokens.spacingMedium
                        width: parent.width - 2 * Tokens.spacingMedium
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Tokens.spacingTiny
                        AppIcon {
                            name: "translate"
                            size: Tokens.fontSizeBody + 2
                            color: Tokens.primary
                        }
                        Text {
                            Layout.fillWidth: true
                            text: editor.word
                            wrapMode: Text.WordWrap
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Tokens.fontSizeCaption
                            font.pixelSize: Tokens.fontSizeBody
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: Tokens.primary
                        }
                    }
                }

                Label {
                    Layout.topMargin: Tokens.spacingSmall
                    text: "标题（可不填）"
                }
                TextField {
                    id: titleField
                    objectName: "noteTitleField"
                    Layout.fillWidth: true
                    leftPadding: 10
                    background: Rectangle {
                        implicitHeight: 40
                        radius: Tokens.radiusSmall
                        color: "transparent"
                        border.width: Tokens.borderWidth
                        border.color: titleField.activeFocus ? Tokens.primary : Tokens.border
                    }
                    placeholderText: "输入笔记标题（可不填）..."
                    // The style's ink is dark: the dark theme's own on the dark editor.
                    palette.text: Tokens.dark ? Tokens.text : undefined
                    placeholderTextColor: Tokens.secondaryText
                    maximumLength: editor.titleLimit
                    text: editor.title
                    font.family: Tokens.fontFamily
                    onTextChanged: editor.title = text
                }
                Counter { text: editor.titleCounter }

                Label { text: "笔记内容 *" }
                ScrollView {
                    id: contentScroll
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(contentField.implicitHeight,
                                                     8 * contentMetrics.lineSpacing + contentField.topPadding + contentField.bottomPadding)
                    TextArea {
                        id: contentField
                        objectName: "noteContentField"
                        placeholderText: "输入笔记内容..."
                        palette.text: Tokens.dark ? Tokens.text : undefined
                        placeholderTextColor: Tokens.secondaryText
                        wrapMode: TextEdit.Wrap
                        text: editor.content
                        font.family: Tokens.fontFamily
                        background: Rectangle {
                            radius: Tokens.radiusSmall
                            color: "transparent"
                            border.width: Tokens.borderWidth
                            border.color: contentField.activeFocus ? Tokens.primary : Tokens.border
                        }
                        onTextChanged: {
                            const over = text.length - editor.contentLimit
                            if (over > 0) {
                                // The field takes no more: what went past the limit is cut from
                                // what was just put in before the caret, and the caret stays there.
                                const at = Math.max(over, cursorPosition)
                                text = text.slice(0, at - over) + text.slice(at)
                                text = Qt.binding(() => editor.content)
                                cursorPosition = at - over
                                return
                            }
                            editor.content = text
                        }
                        // The box keeps the caret inside itself; the sheet's form follows it too,
                        // for a box that reaches below the window.
                        CaretFollower {
                            field: contentField
                            margin: Tokens.spacingMedium
                        }
                    }
                }
                FontMetrics {
                    id: contentMetrics
                    font: contentField.font
                }
                Counter { text: editor.contentCounter }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: Tokens.spacingSmall
                    implicitHeight: shareRow.implicitHeight + 2 * Tokens.spacingMedium
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(Tokens.primary, 0.06)
                    RowLayout {
                        id: shareRow
                        x: Tokens.spacingMedium
                        y: Tokens.spacingMedium
                        width: parent.width - 2 * Tokens.spacingMedium
                        spacing: Tokens.spacingSmall
                        AppIcon {
                            name: "share"
                            size: Tokens.fontSizeTitle + 4
                            color: Tokens.primary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                text: "分享给其他用户"
                                font.pixelSize: Tokens.fontSizeBody
                                font.bold: true
                                font.family: Tokens.fontFamily
                                color: Tokens.text
                            }
                            Text {
                                Layout.fillWidth: true
                                text: "分享的笔记需要管理员审核通过后才能被其他用户查看"
                                wrapMode: Text.Wrap
                                font.pixelSize: Tokens.fontSizeCaption
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                        }
                        // Switched halfway through the note, it leaves the keys in the field.
                        KitSwitch {
                            id: shareSwitch
                            objectName: "shareSwitch"
                            focusPolicy: Qt.NoFocus
                            checked: editor.isShared
                            onToggled: editor.isShared = checked
                        }
                    }
                }

                Button {
                    id: submitButton
                    objectName: "noteSubmit"
                    Layout.fillWidth: true
                    Layout.topMargin: Tokens.spacingMedium
                    implicitHeight: 48
                    enabled: !editor.isSubmitting
                    onClicked: editor.submit()
                    background: Rectangle {
                        radius: Tokens.radiusMedium
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Tokens.primary }
                            GradientStop { position: 1; color: Tokens.secondary }
                        }
                        opacity: submitButton.enabled ? 1 : 0.7
                    }
                    contentItem: Item {
                        implicitHeight: 24
                        Text {
                            anchors.centerIn: parent
                            visible: !editor.isSubmitting
                            text: editor.submitText
                            font.pixelSize: Tokens.fontSizeBody
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: "white"
                        }
                        // The kit's ring in white: the style's busy indicator is a dark speck on the button.
                        ProgressRing {
                            objectName: "submitSpinner"
                            anchors.centerIn: parent
                            visible: editor.isSubmitting
                            width: 22
                            height: 22
                            color: "white"
                        }
                    }
                }
            }
        }
    }

    KitDialog {
        id: deleteConfirm
        objectName: "noteDeleteConfirm"
        parent: Overlay.overlay
        anchors.centerIn: parent
        // Never narrower than its words: the overlay has no width yet while the sheet is made.
        width: Math.max(240, Math.min(320, (parent ? parent.width : 320) - 32))
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        title: "确认删除"
        contentItem: Text {
            text: "确定要删除这条笔记吗？删除后无法恢复。"
            wrapMode: Text.Wrap
            font.pixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        footer: RowLayout {
            spacing: Tokens.spacingSmall
            Item { Layout.fillWidth: true }
            KitButton {
                objectName: "cancelNoteDelete"
                kind: "text"
                text: "取消"
                Layout.bottomMargin: Tokens.spacingMedium
                onClicked: deleteConfirm.close()
            }
            KitButton {
                objectName: "confirmNoteDelete"
                text: "删除"
                Layout.rightMargin: Tokens.spacingMedium
                Layout.bottomMargin: Tokens.spacingMedium
                tone: Tokens.error
                onClicked: {
                    deleteConfirm.close()
                    editor.deleteConfirmed()
                }
            }
        }
    }
}
