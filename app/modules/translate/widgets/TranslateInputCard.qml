pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Translate

// The input: the two language selectors with the swap button between them, the text field with
// copy and clear while it holds text, and the word counter (red over the limit).
TranslateCard {
    id: root

    required property TranslateController controller

    signal pickLanguage(bool source)

    component Selector: Rectangle {
        id: selector
        required property string caption
        required property string code
        required property bool source
        // The two share the row evenly and stand as high as the taller one.
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: selectorColumn.implicitHeight + 2 * Tokens.spacingSmall
        radius: Tokens.radiusMedium
        color: Tokens.alpha(Tokens.primary, 0.08)
        RowLayout {
            anchors.fill: parent
            anchors.margins: Tokens.spacingSmall
            ColumnLayout {
                id: selectorColumn
                Layout.fillWidth: true
                spacing: 0
                // The caption stays on one line: too wide at a large text size, it is drawn
                // smaller, down to its normal size, before a word of it breaks. A long name (or
                // any name at a large text size) wraps inside the selector instead of running
                // under the swap button and the expand icon.
                Text {
                    objectName: "languageCaption"
                    Layout.fillWidth: true
                    text: selector.caption
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Tokens.fontSizeCaption
                    color: Tokens.secondaryText
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                }
                Text {
                    objectName: "languageName"
                    Layout.fillWidth: true
                    text: TranslatePageRules.languageName(selector.code)
                    wrapMode: Text.Wrap
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                }
            }
            AppIcon {
                name: "expand_more"
                size: Tokens.fontSizeTitle
                color: Tokens.primary
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.pickLanguage(selector.source)
        }
    }

    component CircleButton: Rectangle {
        id: round
        required property string iconName
        signal tapped()
        implicitWidth: Tokens.controlSize
        implicitHeight: Tokens.controlSize
        radius: Tokens.radiusPill
        color: Tokens.alpha(Tokens.primary, 0.1)
        AppIcon {
            objectName: "circleButtonIcon"
            anchors.centerIn: parent
            name: round.iconName
            size: Tokens.iconSizeMedium
            color: Tokens.primary
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: round.tapped()
        }
    }

    objectName: "inputCard"

    RowLayout {
        Layout.fillWidth: true
        spacing: Tokens.spacingSmall
        Selector {
            objectName: "sourceSelector"
            caption: "源语言"
            code: root.controller.sourceLanguage
            source: true
        }
        UnifiedAppBarButton {
            objectName: "swapButton"
            icon: "swap_horiz"
            iconFamily: "Material Icons"
            tooltip: "交换语言"
            onPressed: root.controller.swapLanguages()
        }
        Selector {
            objectName: "targetSelector"
            caption: "目标语言"
            code: root.controller.targetLanguage
            source: false
        }
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: input.implicitHeight

        TextArea {
            id: input
            objectName: "sourceField"
            width: parent.width
            // At least six lines, growing with the text.
            implicitHeight: Math.max(input.contentHeight, input.font.pixelSize * 1.5 * 6) + input.topPadding + input.bottomPadding
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            placeholderText: "在此输入或粘贴文本..."
            color: Tokens.text
            placeholderTextColor: Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeMedium
            font.family: Tokens.fontFamily
            rightPadding: Tokens.controlSize * 2 + Tokens.spacingMedium
            background: Item {}
            onTextChanged: {
                if (input.text !== root.controller.sourceText)
                    root.controller.sourceText = input.text
            }
            // Follows the controller (a clearing, a swap, a translation); what the user types goes the
            // other way through onTextChanged. No binding: whatever sets the field itself would end one.
            Component.onCompleted: {
                input.text = root.controller.sourceText
                // The style draws the hint on one line and cuts what does not fit with an
                // ellipsis: beside the field's buttons on a narrow phone the hint was cut. It
                // wraps inside the field instead.
                for (let i = 0; i < input.children.length; ++i) {
                    const hint = input.children[i] as Text
                    if (hint && hint.text === input.placeholderText) {
                        hint.elide = Text.ElideNone
                        hint.wrapMode = Text.Wrap
                    }
                }
            }
            // The field grows with its text inside the page's scrolling column: the column follows the caret.
            CaretFollower {
                field: input
                margin: Tokens.spacingMedium
            }
            Connections {
                target: root.controller
                function onSourceTextChanged() {
                    if (input.text !== root.controller.sourceText)
                        input.text = root.controller.sourceText
                }
            }
        }
        Row {
            anchors.top: parent.top
            anchors.right: parent.right
            spacing: Tokens.spacingSmall
            visible: !root.controller.isSourceTextEmpty
            CircleButton {
                objectName: "copySourceButton"
                iconName: "content_copy"
                onTapped: TranslatePageRules.copyText(root.controller.sourceText, "已复制原文")
            }
            CircleButton {
                objectName: "clearButton"
                iconName: "close"
                onTapped: root.controller.executeClearInput()
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: Tokens.borderWidth
        color: Tokens.border
    }

    Row {
        id: counter
        objectName: "wordCounter"
        readonly property bool over: root.controller.wordCount > root.controller.maxWords
        readonly property color tone: counter.over ? TranslatePageRules.error : Tokens.primary
        spacing: Tokens.spacingTiny
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "text_fields"
            size: Tokens.fontSizeSmall + 2
            color: counter.tone
        }
        Text {
            objectName: "wordCounterText"
            text: root.controller.wordCount + " / " + root.controller.maxWords
            color: counter.tone
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
        }
    }
}
