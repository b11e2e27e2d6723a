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

    function show(passage: string) {
        root.text = passage;
        root.translator = EpubReaderLanguageSheets.openTranslate(passage);
        root.open();
    }

    objectName: "translateSheet"
    title: "翻译"
    icon: "translate"
    heightShare: 0.7
    onClosed: {
        root.translator = null;
        root.controller.clearSelection();
        EpubReaderLanguageSheets.closeTranslate();
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight
        clip: true
        ColumnLayout {
            id: body
            width: parent.width
            spacing: Tokens.spacingXLarge
            visible: root.translator !== null

            Text { text: "原文："; color: Tokens.secondaryText; font.pixelSize: Tokens.fontSizeBody }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: source.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusMedium
                color: Tokens.alpha(Tokens.border, 0.2)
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
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeMedium
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingLarge
                Text {
                    objectName: "translateSourceLanguage"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "源语言\n" + TranslatePageRules.languageName(root.translator ? root.translator.sourceLanguage : "")
                    color: Tokens.primary
                    font.pixelSize: Tokens.fontSizeBody
                    // A tap picks this side's language.
                    MouseArea {
                        objectName: "translateSourceLanguageTap"
                        anchors.fill: parent
                        enabled: root.translator !== null
                        cursorShape: Qt.PointingHandCursor
                        onClicked: (pickers.object as LanguagePickerSheet).openFor(true)
                    }
                }
                KitToolButton {
                    objectName: "translateSwap"
                    iconName: "swap_horiz"
                    tone: Tokens.primary
                    ToolTip.visible: hovered
                    ToolTip.text: "交换语言"
                    onClicked: root.translator.swapLanguages()
                }
                Text {
                    objectName: "translateTargetLanguage"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "目标语言\n" + TranslatePageRules.languageName(root.translator ? root.translator.targetLanguage : "")
                    color: Tokens.primary
                    font.pixelSize: Tokens.fontSizeBody
                    // A tap picks this side's language.
                    MouseArea {
                        objectName: "translateTargetLanguageTap"
                        anchors.fill: parent
                        enabled: root.translator !== null
                        cursorShape: Qt.PointingHandCursor
                        onClicked: (pickers.object as LanguagePickerSheet).openFor(false)
                    }
                }
            }
            KitButton {
                objectName: "translateButton"
                Layout.fillWidth: true
                enabled: root.translator !== null && !root.translator.isTranslating
                text: root.translator && root.translator.isTranslating ? "…" : "翻译"
                onClicked: root.translator.translate()
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: root.translator !== null && root.translator.hasTranslation
                         && root.translator.translatedText.length > 0
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: "翻译结果："
                        color: Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeBody
                    }
                    Text {
                        visible: root.translator !== null && root.translator.isFromCache
                        text: "缓存"
                        color: Tokens.primary
                        font.pixelSize: Tokens.fontSizeCaption
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: result.implicitHeight + 2 * Tokens.spacingLarge
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(Tokens.primary, 0.05)
                    border.width: Tokens.borderWidth
                    border.color: Tokens.alpha(Tokens.primary, 0.2)
                    Text {
                        id: result
                        objectName: "translateResult"
                        x: Tokens.spacingLarge
                        y: Tokens.spacingLarge
                        width: parent.width - 2 * Tokens.spacingLarge
                        text: root.translator ? root.translator.translatedText : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tokens.text
                        font.pixelSize: Tokens.fontSizeMedium
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    readonly property string trimmed: root.translator ? root.translator.translatedText.trim() : ""
                    KitButton {
                        objectName: "translateLookup"
                        kind: "text"
                        iconName: "search"
                        visible: root.translator !== null && root.translator.targetLanguage === "ru" && parent.trimmed.length > 0
                        text: "查词"
                        onClicked: EpubReaderLanguageSheets.openQuickQuery(parent.trimmed)
                    }
                    KitButton {
                        objectName: "translateSpeak"
                        kind: "text"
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
                        onClicked: EpubReaderLanguageSheets.copyTranslation(root.translator.translatedText)
                    }
                }
            }
        }
    }

    // The language picker of the sheet's controller; a new choice translates the passage again.
    Instantiator {
        id: pickers
        model: root.translator !== null ? 1 : 0
        delegate: LanguagePickerSheet {
            // Made outside the item tree: it opens on the sheet's own overlay.
            parent: root.parent
            controller: root.translator
            onChosen: {
                if (root.translator && root.translator.sourceText.trim().length > 0)
                    root.translator.translate();
            }
        }
    }
}
