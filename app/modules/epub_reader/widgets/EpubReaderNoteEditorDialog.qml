pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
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
        // Each note starts at rest at the top, its colours from the first (the chosen one).
        editorBody.cancelFlick();
        editorBody.contentY = 0;
        colourRow.cancelFlick();
        colourRow.contentX = 0;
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
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(EpubReaderLook.noteEditorWidth(), (parent ? parent.width : 0) - 2 * Tokens.spacingXXLarge)
    x: ((parent ? parent.width : 0) - width) / 2
    y: ((parent ? parent.height : 0) - height) / 2
    padding: Tokens.spacingXXLarge
    Overlay.modal: Rectangle { color: Tokens.alpha("black", 0.6) }
    background: Item {
        // The dialog's own box (at the origin), raised.
        ShadowOf {
            target: parent
            shadow: ({color: Tokens.alpha("black", 0.2), x: 0, y: 4, blur: 16, spread: 0})
            cornerRadius: Tokens.radiusXXLarge
        }
        Rectangle {
            anchors.fill: parent
            radius: Tokens.radiusXXLarge
            color: EpubReaderLook.customFill(Tokens.dark)
        }
    }
    onClosed: {
        if (!root.answered)
            root.controller.closeNoteEditor({});
    }

    // The content scrolls when the window is too short for it.
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 2 * Tokens.spacingXXLarge)
    Flickable {
        id: editorBody
        objectName: "noteEditorBody"
        anchors.fill: parent
        implicitHeight: editorColumn.implicitHeight
        contentHeight: editorColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        // Cut only while it scrolls: the colour row's room reaches into the dialog's inset.
        clip: editorBody.contentHeight > editorBody.height
        // The note's field passes Back on to here: it closes the dialog without a note, as
        // Escape does.
        Keys.onBackPressed: event => {
            event.accepted = true;
            root.close();
        }
        ColumnLayout {
            id: editorColumn
            width: editorBody.width
            spacing: Tokens.spacingLarge

            RowLayout {
                id: header
                // On a narrow dialog at a large text size the title would run into the two
                // buttons: they give up part of their side room, and a title still too wide is
                // set smaller until it fits between them.
                readonly property bool tight: titleWidth.advanceWidth + cancelButton.implicitContentWidth
                                              + saveButton.implicitContentWidth + 4 * Tokens.spacingLarge
                                              + 2 * header.spacing > root.availableWidth
                Layout.fillWidth: true
                KitButton {
                    id: cancelButton
                    objectName: "noteEditorCancel"
                    kind: "text"
                    tone: EpubReaderLook.labelColor(Tokens.dark)
                    text: "取消"
                    leftPadding: header.tight ? Tokens.spacingSmall : Tokens.spacingLarge
                    rightPadding: cancelButton.leftPadding
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.Normal
                    onClicked: root.answer({})
                }
                Text {
                    id: title
                    objectName: "noteEditorTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "添加笔记"
                    color: EpubReaderLook.iconColor(Tokens.dark)
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    font.weight: Font.DemiBold
                    fontSizeMode: header.tight ? Text.HorizontalFit : Text.FixedSize
                    minimumPixelSize: Tokens.fontSizeCaption
                    TextMetrics {
                        id: titleWidth
                        font: title.font
                        text: title.text
                    }
                }
                KitButton {
                    id: saveButton
                    objectName: "noteEditorSave"
                    kind: "text"
                    text: "保存"
                    leftPadding: header.tight ? Tokens.spacingSmall : Tokens.spacingLarge
                    rightPadding: saveButton.leftPadding
                    font.pixelSize: Tokens.fontSizeMedium
                    onClicked: root.answer({ content: input.text, colorValue: root.selectedColorValue })
                }
            }

            // The colours scroll sideways; the room around the row keeps the chosen one's glow whole.
            Flickable {
                id: colourRow
                objectName: "noteColours"
                readonly property real room: Tokens.spacingSmall + Tokens.spacingTiny
                Layout.fillWidth: true
                Layout.leftMargin: -colourRow.room
                Layout.rightMargin: -colourRow.room
                Layout.topMargin: -colourRow.room
                Layout.bottomMargin: -colourRow.room
                Layout.preferredHeight: EpubReaderLook.noteSwatchSize() + 2 * colourRow.room
                contentWidth: colours.width + 2 * colourRow.room
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: colours
                    x: colourRow.room
                    y: colourRow.room
                    spacing: Tokens.spacingLarge
                    Repeater {
                        model: EpubReaderLook.noteColors()
                        delegate: Item {
                            id: swatch
                            required property var modelData
                            required property int index
                            readonly property bool chosen: swatch.modelData.value === root.selectedColorValue
                            objectName: "noteColor_" + swatch.index
                            width: EpubReaderLook.noteSwatchSize()
                            height: EpubReaderLook.noteSwatchSize()
                            // The chosen colour glows in itself over a soft shadow; glow, ring and
                            // check come and go over 200 ms.
                            ShadowOf {
                                opacity: swatch.chosen ? 1 : 0
                                visible: opacity > 0
                                Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
                                target: circle
                                shadow: ({color: Tokens.alpha(EpubReaderLook.iconColor(Tokens.dark), 0.1), x: 0, y: 2, blur: 4, spread: 0})
                                cornerRadius: circle.radius
                            }
                            ShadowOf {
                                opacity: swatch.chosen ? 1 : 0
                                visible: opacity > 0
                                Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
                                target: circle
                                shadow: ({color: Tokens.alpha(swatch.modelData.colour, 0.6), x: 0, y: 0, blur: 8, spread: 1})
                                cornerRadius: circle.radius
                            }
                            Rectangle {
                                id: circle
                                anchors.fill: parent
                                radius: width / 2
                                color: swatch.modelData.colour
                                border.width: swatch.chosen ? Tokens.borderWidthThick : 0
                                border.color: Tokens.dark ? EpubReaderLook.iconColor(false) : "white"
                                Behavior on border.width { NumberAnimation { duration: Tokens.durationShort } }
                            }
                            AppIcon {
                                anchors.centerIn: parent
                                opacity: swatch.chosen ? 1 : 0
                                visible: opacity > 0
                                Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
                                name: "check"
                                size: Tokens.iconSizeLarge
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
            }

            Rectangle {
                id: quoteBox
                Layout.fillWidth: true
                implicitHeight: quote.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusLarge
                color: EpubReaderLook.noteQuoteFill(Tokens.dark)
                // The left border in the chosen colour, following the rounded corners: the box's
                // outline less the same outline moved in by the border's width on the left.
                // A Shape made anew each time the dialog enters a window (see KitIcon).
                Repeater {
                    model: quoteBox.Window.window ? 1 : 0
                    Shape {
                        id: quoteBorder
                        readonly property real edge: Tokens.spacingTiny
                        readonly property real r: Math.min(quoteBox.radius, quoteBox.height / 2)
                        anchors.fill: parent
                        ShapeClipping {}
                        ShapePath {
                            strokeWidth: -1
                            fillColor: root.selectedColour
                            startX: quoteBorder.r; startY: 0
                            PathArc { x: 0; y: quoteBorder.r; radiusX: quoteBorder.r; radiusY: quoteBorder.r; direction: PathArc.Counterclockwise }
                            PathLine { x: 0; y: quoteBox.height - quoteBorder.r }
                            PathArc { x: quoteBorder.r; y: quoteBox.height; radiusX: quoteBorder.r; radiusY: quoteBorder.r; direction: PathArc.Counterclockwise }
                            PathArc { x: quoteBorder.edge; y: quoteBox.height - quoteBorder.r; radiusX: quoteBorder.r - quoteBorder.edge; radiusY: quoteBorder.r }
                            PathLine { x: quoteBorder.edge; y: quoteBorder.r }
                            PathArc { x: quoteBorder.r; y: 0; radiusX: quoteBorder.r - quoteBorder.edge; radiusY: quoteBorder.r }
                        }
                    }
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
                            size: Tokens.iconSizeMedium
                            color: root.selectedColour
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "原文"
                            color: EpubReaderLook.labelColor(Tokens.dark)
                            font.pixelSize: Tokens.fontSizeCaption + 1
                            font.weight: Font.Medium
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
                        lineHeight: 1.6
                        color: Tokens.alpha(EpubReaderLook.iconColor(Tokens.dark), 0.9)
                    }
                }
            }

            Text {
                text: "我的想法"
                color: EpubReaderLook.labelColor(Tokens.dark)
                font.pixelSize: Tokens.fontSizeCaption + 1
                font.weight: Font.DemiBold
            }
            // Three lines high at first, growing with the note up to eight, then scrolling; lines
            // 1.6 times the text's size apart.
            ScrollView {
                id: inputBox
                readonly property real lineStep: 1.6 * input.font.pixelSize
                readonly property real textPadding: input.topPadding + input.bottomPadding
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(3 * inputBox.lineStep, Math.min(8 * inputBox.lineStep, input.contentHeight))
                                        + inputBox.textPadding
                contentWidth: availableWidth
                clip: true
                TextArea {
                    id: input
                    objectName: "noteEditorInput"
                    wrapMode: TextEdit.Wrap
                    placeholderText: "记录下此刻的想法..."
                    placeholderTextColor: Tokens.alpha(EpubReaderLook.labelColor(Tokens.dark), 0.5)
                    color: EpubReaderLook.iconColor(Tokens.dark)
                    font.pixelSize: Tokens.fontSizeMedium
                    background: null
                    // The style draws the hint on one line and cuts what does not fit with an
                    // ellipsis (a phone at a large text size): it wraps inside the field instead.
                    Component.onCompleted: {
                        for (let i = 0; i < input.children.length; ++i) {
                            const hint = input.children[i] as Text;
                            if (hint && hint.text === input.placeholderText) {
                                hint.elide = Text.ElideNone;
                                hint.wrapMode = Text.Wrap;
                            }
                        }
                    }
                    TextLineHeight {
                        document: input.textDocument
                        lineHeight: 1.6
                        pixelSize: input.font.pixelSize
                    }
                    // The box keeps the caret inside itself; the dialog's body follows it too,
                    // for a box that reaches below a short window.
                    CaretFollower {
                        field: input
                        margin: Tokens.spacingMedium
                    }
                }
            }
        }
    }
}
