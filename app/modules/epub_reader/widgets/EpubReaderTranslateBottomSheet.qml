pragma ComponentBehavior: Bound

import QtQml.Models
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Translate
import Zorkamo.EpubReader

// "翻译": the passage, the language pair with its swap, the translate button and the result with
// look-up, read-aloud and copy. Runs the sheet's own controller, dropped when the sheet closes.
EpubReaderSheet {
    id: root

    required property EpubReaderViewController controller
    property string text: ""
    property TranslateController translator: null

    // What had the keyboard when the sheet opened: it gets it back when the sheet closes.
    property Item keyboardBefore: null
    // A word to look up once the sheet has closed.
    property string pendingLookUp: ""

    function show(passage: string) {
        root.text = passage;
        root.translator = EpubReaderLanguageSheets.openTranslate(passage);
        // Each passage opens at rest at its top, not where the last one was scrolled to.
        translateBody.cancelFlick();
        translateBody.contentY = translateBody.originY;
        root.keyboardBefore = root.parent ? root.parent.Window.activeFocusItem : null;
        root.open();
    }

    objectName: "translateSheet"
    title: "翻译"
    icon: "translate"
    heightShare: 0.7
    // The language picker stands over the sheet: a drag on its list is never the sheet's.
    takesDrags: !(pickers.object as EpubReaderLanguagePicker)?.opened
    // The close button also drops the selection; a tap beside the sheet or a drag leaves it.
    onCloseTapped: root.controller.clearSelection()
    // The keyboard is the sheet's while it is open: Escape closes it and no key reaches the page.
    focus: true
    onClosed: {
        root.translator = null;
        EpubReaderLanguageSheets.closeTranslate();
        if (root.keyboardBefore)
            root.keyboardBefore.forceActiveFocus();
        root.keyboardBefore = null;
        const word = root.pendingLookUp;
        root.pendingLookUp = "";
        if (word.length > 0)
            EpubReaderLanguageSheets.openQuickQuery(word);
    }

    // The body inside an inset of 24 on every side (the frame's padding with its own margin).
    Flickable {
        id: translateBody
        objectName: "translateBody"
        anchors.fill: parent
        contentHeight: body.implicitHeight + 2 * Tokens.spacingXXLarge - Tokens.spacingMedium - Tokens.spacingLarge
        clip: true
        // Inside the open sheet the keyboard goes here first: Back closes it as Escape does.
        focus: true
        Keys.onBackPressed: event => {
            event.accepted = true;
            root.close();
        }
        ColumnLayout {
            id: body
            x: Tokens.spacingSmall
            // Below the frame's divider (12 above) and above its bottom padding (16).
            y: Tokens.spacingXXLarge - Tokens.spacingMedium
            width: parent.width - 2 * Tokens.spacingSmall
            spacing: Tokens.spacingXXLarge
            visible: root.translator !== null

            Text {
                text: "原文："
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeSmall
                font.weight: Font.Medium
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: Tokens.spacingSmall - Tokens.spacingXXLarge
                implicitHeight: source.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusSmall
                color: Tokens.pageBackground
                border.width: Tokens.borderWidth
                border.color: Tokens.border
                Text {
                    id: source
                    objectName: "translateSource"
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge
                    width: parent.width - 2 * Tokens.spacingLarge
                    text: root.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeight: 1.5
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeBody
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingLarge
                LanguageButton {
                    objectName: "translateSourceLanguage"
                    caption: "源语言"
                    code: root.translator ? root.translator.sourceLanguage : ""
                    onTapped: (pickers.object as EpubReaderLanguagePicker).openFor(true)
                }
                KitToolButton {
                    objectName: "translateSwap"
                    iconName: "swap_horiz"
                    tone: Tokens.primary
                    ToolTip.visible: hovered
                    ToolTip.text: "交换语言"
                    onClicked: root.translator.swapLanguages()
                }
                LanguageButton {
                    objectName: "translateTargetLanguage"
                    caption: "目标语言"
                    code: root.translator ? root.translator.targetLanguage : ""
                    onTapped: (pickers.object as EpubReaderLanguagePicker).openFor(false)
                }
            }
            // "翻译", or a spinner while the translation runs.
            Rectangle {
                objectName: "translateButton"
                readonly property bool busy: root.translator !== null && root.translator.isTranslating
                Layout.fillWidth: true
                implicitHeight: translateLabel.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusSmall
                color: Tokens.primary
                opacity: translateArea.enabled ? 1 : 0.6
                Text {
                    id: translateLabel
                    anchors.centerIn: parent
                    visible: !parent.busy
                    text: "翻译"
                    color: "white"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.DemiBold
                }
                ProgressRing {
                    anchors.centerIn: parent
                    visible: parent.busy
                    width: Tokens.iconSizeMedium
                    height: Tokens.iconSizeMedium
                    strokeWidth: 2
                    color: "white"
                }
                MouseArea {
                    id: translateArea
                    objectName: "translateButtonArea"
                    anchors.fill: parent
                    enabled: root.translator !== null && !parent.busy
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.translator.translate()
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                // The result's own text: a swap exchanges the input and the output, not the result.
                visible: root.translator !== null && root.translator.hasTranslation
                         && root.translator.resultText.length > 0
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: "翻译结果："
                        color: Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeSmall
                        font.weight: Font.Medium
                    }
                    Rectangle {
                        objectName: "translateCacheBadge"
                        visible: root.translator !== null && root.translator.isFromCache
                        implicitWidth: cacheText.implicitWidth + 2 * Tokens.spacingTiny + 2
                        implicitHeight: cacheText.implicitHeight + Tokens.spacingTiny
                        radius: Tokens.spacingTiny
                        color: Tokens.alpha(EpubReaderLook.cacheBlue(), 0.1)
                        Text {
                            id: cacheText
                            anchors.centerIn: parent
                            text: "缓存"
                            color: EpubReaderLook.cacheBlue()
                            font.pixelSize: EpubReaderLook.itemLabelSize()
                            font.weight: Font.Medium
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: result.implicitHeight + 2 * Tokens.spacingLarge
                    radius: Tokens.radiusSmall
                    color: Tokens.alpha(Tokens.primary, 0.05)
                    border.width: Tokens.borderWidth
                    border.color: Tokens.alpha(Tokens.primary, 0.2)
                    Text {
                        id: result
                        objectName: "translateResult"
                        x: Tokens.spacingLarge
                        y: Tokens.spacingLarge
                        width: parent.width - 2 * Tokens.spacingLarge
                        text: root.translator ? root.translator.resultText : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        lineHeight: 1.5
                        color: Tokens.text
                        font.pixelSize: Tokens.fontSizeBody
                    }
                }
                // At the right end, as wide as its actions side by side; where the body is
                // narrower (a phone, large text) they wrap instead of widening the column.
                Flow {
                    id: actions
                    readonly property string trimmed: root.translator ? root.translator.resultText.trim() : ""
                    readonly property real rowWidth: {
                        let width = 0;
                        let count = 0;
                        for (let i = 0; i < actions.children.length; ++i) {
                            const child = actions.children[i];
                            if (!child.visible)
                                continue;
                            width += child.implicitWidth;
                            ++count;
                        }
                        return width + Math.max(0, count - 1) * actions.spacing;
                    }
                    Layout.alignment: Qt.AlignRight
                    Layout.preferredWidth: Math.min(actions.rowWidth, body.width)
                    Layout.maximumWidth: body.width
                    spacing: Tokens.spacingTiny
                    KitButton {
                        objectName: "translateLookup"
                        kind: "text"
                        tone: EpubReaderLook.lookupGreen()
                        iconName: "search"
                        visible: root.translator !== null && root.translator.targetLanguage === "ru" && parent.trimmed.length > 0
                        text: "查词"
                        // The look-up is no popup: it would open under this sheet. The sheet
                        // makes way, and the look-up opens once the keys are back with the page.
                        onClicked: {
                            root.pendingLookUp = parent.trimmed;
                            root.close();
                        }
                    }
                    KitButton {
                        objectName: "translateSpeak"
                        kind: "text"
                        tone: EpubReaderLook.speakAmber()
                        iconName: "volume_up"
                        visible: root.translator !== null && parent.trimmed.length > 0
                                 && (root.translator.targetLanguage === "ru" || root.translator.targetLanguage === "zh")
                        text: "播放发音"
                        onClicked: EpubReaderLanguageSheets.playTranslation(parent.trimmed, root.translator.targetLanguage)
                    }
                    KitButton {
                        objectName: "translateCopy"
                        kind: "text"
                        iconName: "content_copy"
                        text: "复制结果"
                        onClicked: EpubReaderLanguageSheets.copyTranslation(root.translator.resultText)
                    }
                }
            }
        }
    }

    // The language picker of the sheet's controller; a new choice translates the passage again.
    Instantiator {
        id: pickers
        model: root.translator !== null ? 1 : 0
        delegate: EpubReaderLanguagePicker {
            // Made outside the item tree: it opens on the sheet's own overlay.
            parent: root.parent
            controller: root.translator
            onChosen: {
                if (root.translator && root.translator.sourceText.length > 0)
                    root.translator.translate();
            }
        }
    }

    // One side of the language row: its caption over the language's name, on a box; a tap picks
    // that side's language.
    component LanguageButton: Rectangle {
        id: side
        required property string caption
        required property string code
        signal tapped()
        Layout.fillWidth: true
        implicitHeight: sideColumn.implicitHeight + 2 * Tokens.spacingSmall
        radius: Tokens.radiusSmall
        color: Tokens.pageBackground
        border.width: Tokens.borderWidth
        border.color: Tokens.border
        Column {
            id: sideColumn
            x: Tokens.spacingLarge
            y: Tokens.spacingSmall
            width: side.width - 2 * Tokens.spacingLarge
            Text {
                text: side.caption
                color: Tokens.secondaryText
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeCaption
            }
            Text {
                objectName: side.objectName + "Name"
                text: EpubReaderLanguageSheets.languageName(side.code)
                color: Tokens.primary
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                font.weight: Font.DemiBold
            }
        }
        MouseArea {
            objectName: side.objectName + "Tap"
            anchors.fill: parent
            enabled: root.translator !== null
            cursorShape: Qt.PointingHandCursor
            onClicked: side.tapped()
        }
    }
}
