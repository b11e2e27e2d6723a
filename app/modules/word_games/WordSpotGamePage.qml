pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.WordWidgets
import Zorkamo.WordGames

// Word spot: the translation and four spellings A to D; after the answer every misspelt one is
// red and the right one green, whichever was chosen.
SmallGamePage {
    id: root
    objectName: "wordSpotGamePage"

    required property WordSpotGame controller
    required property RouteContext route

    title: "单词找茬"
    game: root.controller
    stats: [
        StatChip { objectName: "answeredChip"; icon: "check"; value: root.controller.answeredText },
        StatChip { objectName: "correctChip"; icon: "star"; value: String(root.controller.correct) },
        StatChip { objectName: "accuracyChip"; icon: "trendingUp"; value: root.controller.accuracyText },
        StatChip { objectName: "timerChip"; icon: "timer"; value: root.controller.timerText }
    ]

    LoadingAnimation {
        anchors.centerIn: parent
        visible: root.controller.hasWords && !root.controller.hasQuestion
        size: 1
    }

    Flickable {
        id: body
        objectName: "spotScroll"
        anchors.fill: parent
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
            spacing: Tokens.spacingMedium

            Rectangle {
                objectName: "spotQuestionCard"
                Layout.fillWidth: true
                implicitHeight: questionColumn.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.alpha(Tokens.primary, 0.1)
                ColumnLayout {
                    id: questionColumn
                    anchors.centerIn: parent
                    // As wide as the card leaves it: a long translation wraps inside.
                    width: parent.width - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingSmall
                    IconLabel {
                        Layout.alignment: Qt.AlignHCenter
                        icon: "search"
                        label: "找出错误的单词"
                        pixelSize: Tokens.fontSizeMedium
                        weight: Font.Bold
                        color: Tokens.text
                        iconSize: Tokens.fontSizeMedium
                        spacing: Tokens.spacingSmall
                    }
                    IconLabel {
                        Layout.alignment: Qt.AlignHCenter
                        icon: "translate"
                        label: "中文意思"
                        pixelSize: Tokens.fontSizeSmall
                        color: Tokens.primary
                        iconSize: Tokens.fontSizeSmall + 2
                        spacing: Tokens.spacingTiny
                    }
                    Text {
                        objectName: "spotTranslation"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: root.controller.translation
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeHeadline
                        font.bold: true
                        color: Tokens.text
                    }
                }
            }

            LayoutRepeater {
                model: root.controller.options
                delegate: Rectangle {
                    id: option
                    required property string text
                    required property string letter
                    required property bool misspelt
                    required property int index
                    readonly property bool shown: root.controller.isAnswered
                    readonly property color tone: option.misspelt ? WordGamesStyle.wrong : WordGamesStyle.right
                    objectName: "spotOption_" + option.index
                    Layout.fillWidth: true
                    implicitHeight: optionRow.implicitHeight + 2 * Tokens.spacingMedium
                    radius: Tokens.radiusMedium
                    color: option.shown ? Tokens.alpha(option.tone, 0.12) : Tokens.card
                    border.width: Tokens.borderWidth
                    border.color: option.shown ? option.tone : Tokens.border
                    scale: option.shown && root.controller.chosen === option.index ? 1.03 : 1
                    Behavior on scale { NumberAnimation { duration: Tokens.durationShort } }
                    Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                    Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }
                    RowLayout {
                        id: optionRow
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        spacing: Tokens.spacingMedium
                        Rectangle {
                            implicitWidth: Tokens.iconSizeLarge
                            implicitHeight: Tokens.iconSizeLarge
                            radius: width / 2
                            color: option.shown ? option.tone : Tokens.alpha(Tokens.primary, 0.15)
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                            Text {
                                anchors.centerIn: parent
                                visible: !option.shown
                                textFormat: Text.PlainText
                                text: option.letter
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                font.bold: true
                                color: Tokens.primary
                            }
                            AppIcon {
                                objectName: "optionMark"
                                anchors.centerIn: parent
                                visible: option.shown
                                name: option.misspelt ? "close" : "check"
                                size: Tokens.fontSizeBody + 2
                                color: "white"
                            }
                        }
                        Text {
                            objectName: "optionText"
                            Layout.fillWidth: true
                            text: option.text
                            textFormat: Text.PlainText
                            // A phrase of a word book wraps inside its card.
                            wrapMode: Text.Wrap
                            font.family: WordWidgetRules.russianFontFamily
                            font.pixelSize: Tokens.fontSizeTitle
                            color: Tokens.text
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.controller.selectAnswer(option.index)
                    }
                }
            }
        }
    }
}
