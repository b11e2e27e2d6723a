pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordGames

// The adventure: the battle (monster top right, hero bottom left, the combo) over the question
// panel (the countdown, the word, four translations). The whole page shakes at a monster's
// strike and comes to rest where it started.
AppPage {
    id: root
    // The options answered wrong, as a plain array.
    readonly property var wrongOptions: root.controller.wrongIndices
    objectName: "adventureGamePage"

    required property AdventureGameController controller
    required property RouteContext route

    title: "俄语大冒险"
    // On a narrow phone at a large text size the chip and the restart button go under the title
    // rather than cutting it.
    appBar.wrapActions: true

    // The strike's shake, timed by the controller; it ends where it started. The bar and the
    // content move, the page's background stays.
    appBar.transform: Translate { objectName: "shakeTranslate"; x: root.controller.shakeOffset }
    contentArea.transform: Translate { objectName: "contentShakeTranslate"; x: root.controller.shakeOffset }

    actions: [
        // The score chip, with a gap before the restart button.
        Item {
            implicitWidth: levelChip.implicitWidth + Tokens.spacingSmall
            implicitHeight: levelChip.implicitHeight
            Rectangle {
                id: levelChip
                objectName: "levelChip"
                implicitWidth: chipText.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: chipText.implicitHeight + 2 * Tokens.spacingTiny
                width: implicitWidth
                height: implicitHeight
                radius: Tokens.radiusPill
                color: Tokens.alpha(WordGamesStyle.amber, 0.2)
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: root.controller.statusText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    font.bold: true
                    color: WordGamesStyle.darkOrange
                }
            }
        },
        UnifiedAppBarButton {
            objectName: "restartAction"
            icon: "refresh"
            iconFamily: "Material Icons"
            tooltip: "重新开始"
            onPressed: root.controller.restart()
        }
    ]

    // The battle over the question panel, 4 : 5. On a window too short for the combatants and the
    // panel's word and options (a phone held sideways, a large text size) the two keep the room
    // they need and the page scrolls.
    Flickable {
        id: body
        objectName: "adventureBody"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, body.battleNeed + body.panelNeed)
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        readonly property real battleNeed: Math.max(heroWidget.implicitHeight, monsterWidget.implicitHeight) + 2 * Tokens.spacingLarge
        readonly property real panelNeed: question.implicitHeight + 2 * Tokens.spacingLarge

        Item {
            id: battle
            objectName: "battleArea"
            width: parent.width
            height: Math.max(body.battleNeed, Math.min(body.contentHeight * 4 / 9, body.contentHeight - body.panelNeed))

            // Made anew each time this item enters a window: see KitIcon.qml.
            Repeater {
                model: root.Window.window ? 1 : 0
                Shape {
                    anchors.fill: parent
                    ShapeClipping {}
                    ShapePath {
                        strokeWidth: -1
                        fillColor: Tokens.dark ? Tokens.alpha("white", 0.05) : Tokens.alpha(Tokens.primary, 0.1)
                        startX: 0; startY: battle.height * 0.8
                        PathQuad { controlX: battle.width * 0.25; controlY: battle.height * 0.6; x: battle.width * 0.5; y: battle.height * 0.8 }
                        PathQuad { controlX: battle.width * 0.75; controlY: battle.height; x: battle.width; y: battle.height * 0.7 }
                        PathLine { x: battle.width; y: battle.height }
                        PathLine { x: 0; y: battle.height }
                        PathLine { x: 0; y: battle.height * 0.8 }
                    }
                }
            }
            GameEntityWidget {
                id: monsterWidget
                objectName: "monsterWidget"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: Tokens.spacingLarge
                entity: root.controller.monster
                isHero: false
            }
            GameEntityWidget {
                id: heroWidget
                objectName: "heroWidget"
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.margins: Tokens.spacingLarge
                entity: root.controller.hero
                isHero: true
            }
            Text {
                objectName: "comboText"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.margins: Tokens.spacingLarge
                visible: root.controller.combo >= 2
                text: "COMBO x" + root.controller.combo + "!"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                color: WordGamesStyle.orange
            }
        }

        Rectangle {
            id: panel
            objectName: "questionPanel"
            anchors.top: battle.bottom
            anchors.bottom: parent.bottom
            // Rounded at the top only: the lower corners lie below the page's edge.
            anchors.bottomMargin: -Tokens.radiusXLarge
            width: parent.width
            radius: Tokens.radiusXLarge
            color: Tokens.card
            border.width: Tokens.borderWidth
            border.color: Tokens.border

            LoadingAnimation {
                anchors.centerIn: parent
                visible: !root.controller.hasWord
                size: 1
            }

            ColumnLayout {
                id: question
                anchors.fill: parent
                anchors.margins: Tokens.spacingLarge
                anchors.bottomMargin: Tokens.spacingLarge + Tokens.radiusXLarge
                visible: root.controller.hasWord
                spacing: Tokens.spacingMedium

                Text {
                    text: "怪物正在念咒语..."
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    color: Tokens.secondaryText
                }
                Rectangle {
                    objectName: "countdownBar"
                    Layout.fillWidth: true
                    implicitHeight: Tokens.spacingSmall
                    radius: Tokens.radiusTiny
                    color: Tokens.alpha(Tokens.border, 0.6)
                    Rectangle {
                        width: parent.width * root.controller.timeLeft
                        height: parent.height
                        radius: Tokens.radiusTiny
                        color: root.controller.timeLeft < 0.3 ? WordGamesStyle.wrong : Tokens.primary
                    }
                }
                Text {
                    objectName: "adventureWord"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller.word
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: WordWidgetRules.russianFontFamily
                    font.pixelSize: WordGamesStyle.wordSize
                    font.bold: true
                    color: Tokens.text
                }
                GridLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    columns: 2
                    rowSpacing: Tokens.spacingMedium
                    columnSpacing: Tokens.spacingMedium
                    LayoutRepeater {
                        model: root.controller.options
                        delegate: Rectangle {
                            id: option
                            required property string modelData
                            required property int index
                            readonly property bool triedWrong: root.wrongOptions.indexOf(option.index) >= 0
                            readonly property bool answered: root.controller.isAnswered
                            readonly property bool isRight: option.answered && option.index === root.controller.correctIndex
                            // Once the question is answered right, every other option greys out,
                            // one tried and wrong too (without its border).
                            readonly property bool isWrong: option.triedWrong && !option.answered
                            objectName: "option_" + option.index
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.preferredWidth: 1
                            // Never lower than its text (up to three lines).
                            Layout.minimumHeight: optionText.implicitHeight + 2 * Tokens.spacingSmall
                            radius: Tokens.radiusMedium
                            color: option.isRight ? WordGamesStyle.right
                                 : option.isWrong ? WordGamesStyle.wrong
                                 : option.answered ? WordGamesStyle.answeredGrey(Tokens.dark) : Tokens.card
                            border.width: option.isRight || option.triedWrong ? 0 : Tokens.borderWidth
                            border.color: Tokens.border
                            Text {
                                id: optionText
                                objectName: "optionText"
                                anchors.centerIn: parent
                                width: parent.width - 2 * Tokens.spacingSmall
                                horizontalAlignment: Text.AlignHCenter
                                text: option.modelData
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 3
                                elide: Text.ElideRight
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                color: option.isRight || option.isWrong ? "white"
                                     : option.answered ? Tokens.secondaryText : Tokens.text
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.controller.answer(option.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
