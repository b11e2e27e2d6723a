pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.WordWidgets
import Zorkamo.WordGames

// Word chain: the hint and the translation, the typed answer and the submit button; the answer
// card turns green or red with the right answer below it. Unlike the other games, the page lies on
// a plain opaque ground, dark or light with the theme, without the gradient, pattern or picture.
SmallGamePage {
    id: root
    objectName: "wordChainGamePage"

    required property WordChainGame controller
    required property RouteContext route

    // The platform's input method (its on-screen keyboard, where there is one).
    readonly property var inputMethod: Qt.inputMethod
    readonly property color accent: root.controller.result === "right" ? WordGamesStyle.right
                                  : root.controller.result === "wrong" ? WordGamesStyle.wrong : Tokens.primary

    title: "单词接龙"
    plain: true
    game: root.controller
    stats: [
        StatChip { objectName: "answeredChip"; icon: "check"; value: root.controller.answeredText },
        StatChip { objectName: "correctChip"; icon: "star"; value: String(root.controller.correct) },
        StatChip { objectName: "accuracyChip"; icon: "trendingUp"; value: root.controller.accuracyText }
    ]

    LoadingAnimation {
        anchors.centerIn: parent
        visible: root.controller.hasWords && !root.controller.hasQuestion
        size: 1
    }

    // The body keeps clear of an on-screen keyboard: it ends where the keyboard begins.
    Flickable {
        id: body
        objectName: "chainScroll"
        anchors.fill: parent
        anchors.bottomMargin: root.inputMethod.visible ? root.inputMethod.keyboardRectangle.height : 0
        visible: root.controller.hasWords && root.controller.hasQuestion
        contentHeight: column.implicitHeight + 2 * Tokens.spacingLarge
        clip: true
        // The page is kept from word to word: each new question (unanswered) starts at the top,
        // its translation in sight; an answer leaves the page where the learner gave it.
        Connections {
            target: root.controller
            function onQuestionChanged() {
                if (root.controller.isAnswered)
                    return
                body.cancelFlick()
                body.contentY = body.originY
            }
        }
        ColumnLayout {
            id: column
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: parent.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingLarge

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: questionColumn.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.alpha(Tokens.primary, 0.1)
                ColumnLayout {
                    id: questionColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingSmall
                    IconLabel {
                        icon: "info_outline"
                        label: "提示"
                        pixelSize: Tokens.fontSizeSmall
                        color: Tokens.primary
                        iconSize: Tokens.fontSizeSmall
                        spacing: Tokens.spacingSmall
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: hintText.implicitHeight + 2 * Tokens.spacingMedium
                        radius: Tokens.radiusMedium
                        color: Tokens.card
                        Text {
                            id: hintText
                            objectName: "chainHint"
                            anchors.centerIn: parent
                            text: root.controller.hint
                            textFormat: Text.PlainText
                            font.family: WordWidgetRules.russianFontFamily
                            font.pixelSize: Tokens.fontSizeTitle
                            font.bold: true
                            color: Tokens.text
                        }
                    }
                    IconLabel {
                        icon: "translate"
                        label: "中文意思"
                        pixelSize: Tokens.fontSizeSmall
                        color: Tokens.secondaryText
                        iconSize: Tokens.fontSizeSmall
                        spacing: Tokens.spacingSmall
                    }
                    Text {
                        objectName: "chainTranslation"
                        Layout.fillWidth: true
                        text: root.controller.translation
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeHeadline
                        font.bold: true
                        color: Tokens.text
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: answerColumn.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.card
                border.width: Tokens.borderWidthThick
                border.color: root.accent
                ColumnLayout {
                    id: answerColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingSmall
                    IconLabel {
                        icon: "edit"
                        label: "请输入俄语单词"
                        pixelSize: Tokens.fontSizeSmall
                        color: root.accent
                        iconSize: Tokens.fontSizeSmall
                        spacing: Tokens.spacingSmall
                    }
                    TextField {
                        id: field
                        objectName: "chainInput"
                        Layout.fillWidth: true
                        placeholderText: "输入单词..."
                        enabled: !root.controller.isAnswered
                        text: root.controller.input
                        font.family: WordWidgetRules.russianFontFamily
                        font.pixelSize: Tokens.fontSizeTitle
                        color: Tokens.text
                        placeholderTextColor: Tokens.secondaryText
                        leftPadding: Tokens.spacingMedium
                        rightPadding: Tokens.spacingMedium
                        background: Rectangle {
                            implicitHeight: 48
                            radius: Tokens.radiusMedium
                            color: Tokens.card
                            border.width: field.activeFocus ? Tokens.borderWidthThick : Tokens.borderWidth
                            border.color: root.accent
                        }
                        // Sent from the keyboard: the field loses the keys while it is locked, and
                        // takes them back for the next word unless something else has them by then
                        // (the exit question).
                        property bool typing: false
                        onTextEdited: root.controller.input = field.text
                        onAccepted: {
                            field.typing = true
                            root.controller.submitAnswer()
                        }
                        function keysBack() {
                            const holder = root.Window.activeFocusItem
                            let free = holder === null
                            for (let item = field.parent; item && !free; item = item.parent)
                                free = item === holder
                            if (free)
                                field.forceActiveFocus()
                        }
                        Connections {
                            target: root.controller
                            function onQuestionChanged() {
                                if (root.controller.isAnswered || !field.typing)
                                    return
                                field.typing = false
                                field.keysBack()
                            }
                        }
                    }
                    // The result, on a box tinted with the accent.
                    Rectangle {
                        objectName: "chainResultBox"
                        Layout.fillWidth: true
                        visible: root.controller.isAnswered
                        implicitHeight: resultRow.implicitHeight + 2 * Tokens.spacingMedium
                        radius: Tokens.radiusMedium
                        color: Tokens.alpha(root.accent, 0.1)
                        border.width: Tokens.borderWidth
                        border.color: Tokens.alpha(root.accent, 0.4)
                        RowLayout {
                            id: resultRow
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingMedium
                            spacing: Tokens.spacingSmall
                            AppIcon {
                                objectName: "chainResultIcon"
                                Layout.alignment: Qt.AlignTop
                                name: root.controller.result === "right" ? "check_circle" : "cancel"
                                size: Tokens.fontSizeBody + 4
                                color: root.accent
                            }
                            Text {
                                objectName: "chainResult"
                                Layout.fillWidth: true
                                text: (root.controller.result === "right" ? "正确！答案是: " : "错误，正确答案是: ") + root.controller.answer
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.family: WordWidgetRules.russianFontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                color: root.accent
                            }
                        }
                    }
                }
            }

            GameButton {
                objectName: "submitButton"
                Layout.fillWidth: true
                text: root.controller.isAnswered ? "下一题..." : "提交答案"
                enabled: !root.controller.isAnswered
                onClicked: {
                    field.typing = false
                    root.controller.submitAnswer()
                }
            }
        }
    }
}
