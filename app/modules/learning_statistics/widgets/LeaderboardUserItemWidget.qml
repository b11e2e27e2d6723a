import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// One leaderboard row: the rank (a medal for the first three), the avatar, the nickname with the
// learned words and the streak, and the score captioned "综合得分".
StatisticsGlassCard {
    id: root

    required property var entry
    property bool highlighted: false

    padding: Tokens.spacingMedium

    RowLayout {
        width: root.width - 2 * root.padding
        spacing: Tokens.spacingMedium
        Text {
            objectName: "rowRank"
            Layout.preferredWidth: 36
            horizontalAlignment: Text.AlignHCenter
            text: root.entry.rank === 1 ? "🥇" : root.entry.rank === 2 ? "🥈" : root.entry.rank === 3 ? "🥉" : String(root.entry.rank)
            font.pixelSize: Tokens.fontSizeTitle
            font.bold: true
            font.family: Tokens.fontFamily
            color: root.highlighted ? Tokens.primary : Tokens.text
        }
        RankingAvatar {
            source: root.entry.avatar
            ringed: root.highlighted
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingTiny
            Text {
                objectName: "rowNickname"
                Layout.fillWidth: true
                text: root.entry.nickname
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                font.family: Tokens.fontFamily
                color: root.highlighted ? Tokens.primary : Tokens.text
            }
            Text {
                Layout.fillWidth: true
                text: root.entry.totalWordsLearned + " 词 · 连续 " + root.entry.continuousLearningDays + " 天"
                elide: Text.ElideRight
                font.pixelSize: Tokens.fontSizeCaption
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        }
        Column {
            Text {
                anchors.right: parent.right
                text: root.entry.scoreText
                textFormat: Text.PlainText
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                font.family: Tokens.fontFamily
                color: Tokens.primary
            }
            Text {
                anchors.right: parent.right
                text: "综合得分"
                font.pixelSize: Tokens.fontSizeCaption
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        }
    }
}
