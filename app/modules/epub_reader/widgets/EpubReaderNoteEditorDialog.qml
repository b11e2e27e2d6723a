pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.EpubReader

// "添加笔记": the quoted passage, nine colours (yellow chosen first) and the learner's note. "保存"
// hands the reader the text and colour, "取消" or a tap outside nothing; the reader decides what a
// blank note means.
Popup {
    id: root

    required property EpubReaderViewController controller
    property string selectedText: ""
    // 32-bit ARGB: above the range of an int.
    property double selectedColorValue: 0
    property color selectedColour: Tokens.primary
    property bool answered: false

    function show(text: string) {
        root.selectedText = text;
        root.selectedColorValue = EpubReaderLook.noteColors()[0].value;
        root.selectedColour = EpubReaderLook.noteColors()[0].colour;
        input.text = "";
        root.answered = false;
        root.open();
        input.forceActiveFocus();
    }
    function answer(result: var) {
        root.answered = true;
        root.controller.closeNoteEditor(result);
        root.close();
    }

    objectName: "noteEditor"
    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(Tokens.contentWidthNarrow, (parent ? parent.width : 0) - 2 * Tokens.spacingXLarge)
    x: ((parent ? parent.width : 0) - width) / 2
    y: ((parent ? parent.height : 0) - height) / 2
    padding: Tokens.spacingXLarge
    Overlay.modal: Rectangle { color: Tokens.alpha("black", 0.6) }
    background: Rectangle {
        radius: Tokens.radiusXXLarge
        color: Tokens.card
    }
    onClosed: {
        if (!root.answered)
            root.controller.closeNoteEditor({});
    }

    ColumnLayout {
        width: parent.width
        spacing: Tokens.spacingLarge

        RowLayout {
            Layout.fillWidth: true
            KitButton {
                objectName: "noteEditorCancel"
                kind: "text"
                tone: Tokens.secondaryText
                text: "取消"
                onClicked: root.answer({})
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "添加笔记"
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.DemiBold
            }
            KitButton {
                objectName: "noteEditorSave"
                kind: "text"
                text: "保存"
                onClicked: root.answer({ content: input.text, colorValue: root.selectedColorValue })
            }
        }

        Row {
            spacing: Tokens.spacingLarge
            Repeater {
                model: EpubReaderLook.noteColors()
                delegate: Rectangle {
                    id: swatch
                    required property var modelData
                    required property int index
                    readonly property bool chosen: swatch.modelData.value === root.selectedColorValue
                    objectName: "noteColor_" + swatch.index
                    width: Tokens.actionButtonSize
                    height: Tokens.actionButtonSize
                    radius: width / 2
                    color: swatch.modelData.colour
                    border.width: swatch.chosen ? Tokens.borderWidthThick : 0
                    border.color: Tokens.dark ? Tokens.text : Tokens.card
                    AppIcon {
                        anchors.centerIn: parent
                        visible: swatch.chosen
                        name: "check"
                        size: Tokens.fontSizeTitle
                        color: Tokens.alpha("white", 0.9)
                    }
                    TapHandler {
                        onTapped: {
                            root.selectedColorValue = swatch.modelData.value;
                            root.selectedColour = swatch.modelData.colour;
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: quote.implicitHeight + 2 * Tokens.spacingMedium
            radius: Tokens.radiusLarge
            color: Tokens.alpha(Tokens.border, 0.5)
            Rectangle {
                width: Tokens.spacingTiny
                height: parent.height
                color: root.selectedColour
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
                        color: Tokens.secondaryText
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "原文"
                        color: Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeCaption
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: root.selectedText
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
            font.weight: Font.DemiBold
        }
        TextArea {
            id: input
            objectName: "noteEditorInput"
            Layout.fillWidth: true
            Layout.minimumHeight: Tokens.buttonHeight * 2
            wrapMode: TextEdit.Wrap
            placeholderText: "记录下此刻的想法..."
            font.pixelSize: Tokens.fontSizeMedium
            background: null
        }
    }
}
