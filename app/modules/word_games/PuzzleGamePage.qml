pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordGames

// The word puzzle: the translation, the answer slots, the shuffled tiles, undo and hint.
SmallGamePage {
    id: root
    objectName: "puzzleGamePage"

    required property PuzzleGame controller
    required property RouteContext route

    title: "单词拼图"
    game: root.controller
    stats: [
        StatChip { objectName: "solvedChip"; icon: "check"; value: root.controller.solvedText },
        StatChip { objectName: "hintsChip"; icon: "lightbulb"; value: String(root.controller.hintsUsed) }
    ]

    // How many squares one centred row of the column holds; the rows after the first are
    // centred on their own too.
    readonly property int perRow: Math.max(1, Math.floor((column.width + Tokens.spacingSmall)
                                                         / (root.controller.tileSize + Tokens.spacingSmall)))
    function rowsOf(count: int): int {
        return Math.ceil(count / root.perRow)
    }
    function countInRow(count: int, row: int): int {
        return Math.min(root.perRow, count - row * root.perRow)
    }

    component SmallLabel: Text {
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeSmall
        color: Tokens.secondaryText
    }

    LoadingAnimation {
        anchors.centerIn: parent
        visible: root.controller.hasWords && !root.controller.hasWord
        size: 1
    }

    Flickable {
        id: body
        objectName: "puzzleScroll"
        anchors.fill: parent
        visible: root.controller.hasWords && root.controller.hasWord
        contentHeight: column.implicitHeight + 2 * Tokens.spacingLarge
        clip: true
        // The page is kept from word to word: each word starts at the top, its translation in sight.
        Connections {
            target: root.controller
            function onWordChanged() {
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
                objectName: "puzzleWordCard"
                Layout.fillWidth: true
                implicitHeight: wordCard.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.alpha(Tokens.primary, 0.1)
                ColumnLayout {
                    id: wordCard
                    anchors.centerIn: parent
                    // As wide as the card leaves it: a long translation wraps inside.
                    width: parent.width - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingSmall
                    SmallLabel { Layout.alignment: Qt.AlignHCenter; text: "请拼出以下单词" }
                    Text {
                        objectName: "puzzleTranslation"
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
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        visible: root.controller.partOfSpeech !== ""
                        implicitWidth: posText.implicitWidth + 2 * Tokens.spacingSmall
                        implicitHeight: posText.implicitHeight + 2 * Tokens.spacingTiny
                        radius: Tokens.radiusPill
                        color: Tokens.alpha(Tokens.primary, 0.15)
                        Text {
                            id: posText
                            anchors.centerIn: parent
                            text: root.controller.partOfSpeech
                            textFormat: Text.PlainText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                            color: Tokens.primary
                        }
                    }
                }
            }

            SmallLabel { text: "答案" }
            // One slot per character, in centred rows.
            Column {
                Layout.alignment: Qt.AlignHCenter
                spacing: Tokens.spacingSmall
                Repeater {
                    model: root.rowsOf(root.controller.slotCount)
                    delegate: Row {
                        id: slotRow
                        required property int index
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Tokens.spacingSmall
                        Repeater {
                            model: root.countInRow(root.controller.slotCount, slotRow.index)
                            delegate: Rectangle {
                                id: slot
                                required property int index
                                readonly property int position: slotRow.index * root.perRow + slot.index
                                readonly property bool filled: slot.position < root.controller.placed.length
                                objectName: "slot_" + slot.position
                                width: root.controller.tileSize
                                height: root.controller.tileSize
                                radius: Tokens.radiusMedium
                                color: slot.filled ? Tokens.primary : "transparent"
                                border.width: Tokens.borderWidthThick
                                border.color: slot.filled ? Tokens.primary : Tokens.border
                                Text {
                                    anchors.centerIn: parent
                                    text: slot.filled ? root.controller.placed[slot.position] : ""
                                    textFormat: Text.PlainText
                                    font.family: WordWidgetRules.russianFontFamily
                                    font.pixelSize: Tokens.fontSizeTitle
                                    font.bold: true
                                    color: "white"
                                }
                            }
                        }
                    }
                }
            }

            SmallLabel { text: "点击字母拼写" }
            // The tiles in their order, in centred rows.
            Column {
                Layout.alignment: Qt.AlignHCenter
                spacing: Tokens.spacingSmall
                Repeater {
                    model: root.rowsOf(root.controller.tiles.length)
                    delegate: Row {
                        id: tileRow
                        required property int index
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Tokens.spacingSmall
                        Repeater {
                            model: root.countInRow(root.controller.tiles.length, tileRow.index)
                            delegate: Rectangle {
                                id: tile
                                required property int index
                                readonly property int position: tileRow.index * root.perRow + tile.index
                                objectName: "tile_" + tile.position
                                width: root.controller.tileSize
                                height: root.controller.tileSize
                                radius: Tokens.radiusMedium
                                color: Tokens.card
                                border.width: Tokens.borderWidth
                                border.color: Tokens.border
                                Text {
                                    anchors.centerIn: parent
                                    text: root.controller.tiles[tile.position] ?? ""
                                    textFormat: Text.PlainText
                                    font.family: WordWidgetRules.russianFontFamily
                                    font.pixelSize: Tokens.fontSizeTitle
                                    font.bold: true
                                    color: Tokens.text
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.controller.selectLetter(tile.position)
                                }
                            }
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                GameButton {
                    objectName: "undoButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "撤销"
                    iconName: "undo"
                    enabled: root.controller.canUndo
                    onClicked: root.controller.removeLastLetter()
                }
                GameButton {
                    objectName: "hintButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "提示"
                    iconName: "lightbulb"
                    fill: WordGamesStyle.amber
                    textColor: WordGamesStyle.onAmber
                    onClicked: root.controller.useHint()
                }
            }
        }
    }

    // The answer's snack bar: a bar across the bottom of the page, its text at the start.
    Rectangle {
        objectName: "puzzleFeedback"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Tokens.spacingMedium
        visible: root.controller.feedback !== ""
        implicitHeight: feedbackText.implicitHeight + 2 * Tokens.spacingMedium
        radius: Tokens.radiusSmall
        color: root.controller.feedbackRight ? WordGamesStyle.right : WordGamesStyle.wrong
        Text {
            id: feedbackText
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Tokens.spacingLarge
            anchors.rightMargin: Tokens.spacingLarge
            anchors.verticalCenter: parent.verticalCenter
            text: root.controller.feedback
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            color: "white"
        }
    }
}
