import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordGames

// A combatant: its hit-point bar, its figure in a circle (tinted red while hurt) and its name.
// It lunges towards the opponent while striking and steps back while hurt.
Item {
    id: root

    required property GameEntity entity
    required property bool isHero

    readonly property real toward: root.isHero ? 1 : -1
    readonly property real offset: root.entity.hurtProgress > 0 ? -10 * root.toward
                                                                : (root.entity.attackProgress > 0 ? 30 * root.toward : 0)
    readonly property real lunge: root.entity.attackProgress > 0 ? 1.2 : 1

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        spacing: Tokens.spacingSmall
        scale: root.lunge
        transform: Translate { x: root.offset; Behavior on x { NumberAnimation { duration: WordGamesStyle.effectDuration } } }
        Behavior on scale { NumberAnimation { duration: WordGamesStyle.effectDuration } }

        Rectangle {
            objectName: root.isHero ? "heroHpBar" : "monsterHpBar"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Tokens.controlSize * 2
            implicitHeight: Tokens.spacingSmall
            radius: Tokens.radiusTiny
            color: Tokens.alpha(Tokens.border, 0.6)
            Rectangle {
                width: parent.width * root.entity.hpPercent
                height: parent.height
                radius: Tokens.radiusTiny
                color: root.entity.hpPercent > 0.3 ? WordGamesStyle.right : WordGamesStyle.wrong
            }
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Tokens.controlSize * 2
            implicitHeight: Tokens.controlSize * 2
            radius: width / 2
            color: root.entity.hurtProgress > 0 ? WordGamesStyle.hurt : Tokens.alpha(Tokens.card, 0.8)
            border.width: Tokens.borderWidth
            border.color: Tokens.border
            Text {
                anchors.centerIn: parent
                text: root.entity.emoji
                objectName: "entityEmoji"
                font.pixelSize: WordGamesStyle.emojiSize
                // One face for the whole sequence, so a person with a joined gender sign draws as one picture.
                font.family: Tokens.emojiFontFamily
            }
        }
        Text {
            objectName: root.isHero ? "heroName" : "monsterName"
            Layout.alignment: Qt.AlignHCenter
            text: root.entity.name
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            font.bold: true
            color: Tokens.text
        }
    }
}
