import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.TextCheck

// The input: a multi-line field bound to the controller's input, the word counter (red over the
// limit) and the clear action while there is text.
TextCheckCard {
    id: root

    required property TextCheckController controller

    Text {
        Layout.fillWidth: true
        text: "输入俄语文本"
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeTitle
        font.weight: Font.Bold
        font.family: Tokens.fontFamily
    }

    TextArea {
        id: input
        objectName: "inputField"
        Layout.fillWidth: true
        Layout.minimumHeight: input.font.pixelSize * 1.5 * 6 + input.topPadding + input.bottomPadding
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        placeholderText: "在此输入或粘贴俄语文本...\n例如: Я учусь русский язык каждый день."
        color: Tokens.text
        placeholderTextColor: Tokens.secondaryText
        font.pixelSize: Tokens.fontSizeMedium
        font.family: Tokens.russianFontFamily
        background: Rectangle {
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.secondaryText, 0.06)
        }
        onTextChanged: {
            if (input.text !== root.controller.inputText)
                root.controller.inputText = input.text
        }
        // Follows the controller (a clearing, a swap, a translation); what the user types goes the
        // other way through onTextChanged. No binding: whatever sets the field itself would end one.
        Component.onCompleted: {
            input.text = root.controller.inputText
            // The style draws the hint one line per line and cuts what does not fit with an
            // ellipsis: the example sentence ran out of the field on a phone and at a large text
            // size. It wraps inside the field instead.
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
            function onInputTextChanged() {
                if (input.text !== root.controller.inputText)
                    input.text = root.controller.inputText
            }
        }
    }

    // Under the field: the word counter, and at the right the clear action while there is text.
    RowLayout {
        Layout.fillWidth: true
        Rectangle {
            id: counter
            objectName: "wordCounter"
            readonly property bool over: root.controller.wordCount > root.controller.maxWords
            readonly property color tone: counter.over ? TextCheckPageRules.counterOver : Tokens.secondaryText
            implicitWidth: counterText.implicitWidth + 2 * Tokens.spacingSmall
            implicitHeight: counterText.implicitHeight + Tokens.spacingTiny * 2
            radius: Tokens.radiusSmall
            color: counter.over ? Tokens.alpha(TextCheckPageRules.counterOver, 0.1) : "transparent"
            Text {
                id: counterText
                objectName: "wordCounterText"
                anchors.centerIn: parent
                text: root.controller.wordCount + " / " + root.controller.maxWords + " 词"
                color: counter.tone
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "clearButton"
            visible: root.controller.inputText.length > 0
            text: "清空"
            color: Tokens.error
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.controller.executeClearInput()
            }
        }
    }
}
