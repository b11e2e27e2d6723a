pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordGames

// Match pairs: the level's cards face down in a grid (4 columns on a large screen, 3 otherwise);
// the level, its moves and its pairs in the app bar. Back asks before leaving.
SmallGamePage {
    id: root
    objectName: "matchPairsGamePage"

    required property MatchPairsGame controller
    required property RouteContext route

    title: "连连看"
    game: root.controller
    stats: [
        StatChip { objectName: "levelChip"; icon: "flag"; value: root.controller.levelText },
        StatChip { objectName: "movesChip"; icon: "swap"; value: String(root.controller.moves) },
        StatChip { objectName: "pairsChip"; icon: "check"; value: root.controller.pairsText }
    ]

    Flickable {
        id: boardFlick
        objectName: "matchPairsBoard"
        anchors.fill: parent
        visible: root.controller.hasWords
        contentHeight: board.height + 2 * Tokens.spacingLarge
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // The page is kept from level to level and from game to game: each board dealt starts at
        // its top row (a new game of one level keeps the level number, so that is no sign of it).
        Connections {
            target: root.controller
            function onBoardDealt() {
                boardFlick.cancelFlick()
                boardFlick.contentY = boardFlick.originY
            }
        }

        Grid {
            id: board
            objectName: "cardGrid"
            readonly property int rows: Math.ceil(cardRepeater.count / board.columns)
            readonly property real widthCell: (boardFlick.width - 2 * Tokens.spacingLarge - (board.columns - 1) * board.spacing) / board.columns
            // On a wide window the cards are as large as lets the whole board be seen without
            // scrolling, but never smaller than a phone's.
            readonly property real heightCell: board.rows > 0 ? 0.75 * (boardFlick.height - 2 * Tokens.spacingLarge - (board.rows - 1) * board.spacing) / board.rows : board.widthCell
            readonly property int cellWidth: Math.max(Math.min(board.widthCell, 96), Math.min(board.widthCell, board.heightCell))
            x: (boardFlick.width - board.width) / 2
            y: Tokens.spacingLarge
            width: board.columns * board.cellWidth + (board.columns - 1) * board.spacing
            columns: Screens.isLargeScreen ? 4 : 3
            spacing: Tokens.spacingMedium
            Repeater {
                id: cardRepeater
                model: root.controller.cards
                delegate: Rectangle {
                    id: card
                    required property string text
                    required property bool isRussian
                    required property bool faceUp
                    required property bool matched
                    required property bool selected
                    required property int index
                    objectName: "card_" + card.index
                    width: board.cellWidth
                    height: board.cellWidth / 0.75
                    radius: Tokens.radiusLarge
                    color: card.matched ? WordGamesStyle.right
                         : card.selected ? Tokens.alpha(Tokens.primary, 0.15) : Tokens.card
                    border.width: card.matched ? 0 : (card.selected ? Tokens.borderWidthThick : Tokens.borderWidth)
                    border.color: card.selected ? Tokens.primary : Tokens.border

                    // The card's text in at most two lines, set smaller where a long word or
                    // meaning needs it (a narrow phone, a large text size) instead of being cut:
                    // a word a little too wide shrinks onto one line and stays whole; a longer
                    // text shrinks until two lines hold it. The probe gives the text's width on
                    // one line at the card's own size (enlarged by the app's text size as every
                    // text is).
                    Text {
                        id: oneLine
                        visible: false
                        text: card.text
                        textFormat: Text.PlainText
                        font.family: cardText.family
                        font.pixelSize: cardText.baseSize
                        font.bold: card.isRussian
                    }
                    Text {
                        id: cardText
                        objectName: "cardText_" + card.index
                        readonly property string family: card.isRussian ? WordWidgetRules.russianFontFamily : Tokens.fontFamily
                        readonly property int baseSize: card.isRussian ? Tokens.fontSizeMedium : Tokens.fontSizeBody
                        // Room left for the rounding of the shrunk size and for where the lines break.
                        readonly property real ratio: oneLine.implicitWidth > 0 ? cardText.width / oneLine.implicitWidth : 1
                        readonly property bool shrunkToOneLine: cardText.ratio < 1 && cardText.ratio >= 0.7 && !/\s/.test(card.text)
                        readonly property real factor: cardText.ratio >= 1 ? 1
                                                       : cardText.shrunkToOneLine ? 0.95 * cardText.ratio
                                                       : Math.min(1, 1.85 * cardText.ratio)
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingSmall
                        visible: card.faceUp
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: card.text
                        textFormat: Text.PlainText
                        wrapMode: cardText.ratio >= 1 || cardText.shrunkToOneLine ? Text.WordWrap : Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.family: cardText.family
                        // Never below the micro size as drawn, whatever the app's text size.
                        readonly property real textScale: oneLine.font.pixelSize / cardText.baseSize
                        font.pixelSize: Math.max(Math.ceil(Tokens.fontSizeMicro / cardText.textScale), Math.floor(cardText.baseSize * cardText.factor))
                        font.bold: card.isRussian
                        color: card.matched ? "white" : Tokens.text
                    }
                    GameIcon {
                        anchors.centerIn: parent
                        visible: !card.faceUp
                        name: "question"
                        size: Tokens.iconSizeLarge
                        color: Tokens.secondaryText
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.controller.tapCard(card.index)
                    }
                }
            }
        }
    }
}
