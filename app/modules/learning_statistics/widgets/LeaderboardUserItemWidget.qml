import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// One leaderboard row: the rank (a medallion for the first three), the avatar (ringed in the
// rank colour for them), the nickname with "我" on the signed-in user's own entry, the learned
// words and the streak, and the score captioned "综合得分" (in a pill for the first three).
StatisticsGlassCard {
    id: root

    required property var entry
    readonly property bool topThree: root.entry.topThree
    readonly property bool medal: root.topThree && root.entry.rankColor !== undefined && root.entry.rankColor !== null
    readonly property color rankColor: root.medal ? root.entry.rankColor : StatisticsStyle.rankingAccent()
    readonly property bool self: root.entry.isSelf

    padding: root.topThree ? 16 : 14
    borderRadius: StatisticsStyle.cardRadius()
    implicitHeight: row.implicitHeight + 2 * root.padding

    // The gap after the rank and after the avatar; the score stands 8 after the name.
    readonly property int gap: root.topThree ? 16 : 12

    // Where the counts, or the first few characters of the name, would be left no room beside the
    // score (a narrow phone at a large text size), the score goes under them, at the end.
    readonly property real besideRoom: root.width - 2 * root.padding - (root.medal ? 56 : 42) - (root.medal ? 56 : 48) - 2 * root.gap
                                       - score.implicitWidth - (root.medal ? 20 : 0) - Tokens.spacingSmall
    readonly property bool stacked: root.width > 0 && root.besideRoom < Math.max(wordsCount.implicitWidth, streakCount.implicitWidth,
                                               Math.min(nameLine.implicitWidth, 4 * nickname.font.pixelSize))

    GridLayout {
        id: row
        width: root.width - 2 * root.padding
        columns: 4
        rowSpacing: root.stacked ? Tokens.spacingTiny : 0
        columnSpacing: 0

        // The rank cell.
        Item {
            id: rankCell
            Layout.row: 0
            Layout.column: 0
            Layout.rowSpan: root.stacked ? 2 : 1
            Layout.preferredWidth: root.medal ? 56 : 42
            Layout.preferredHeight: root.medal ? 56 : rankText.implicitHeight
            Text {
                id: rankText
                objectName: "rowRank"
                visible: !root.medal
                anchors.centerIn: parent
                text: String(root.entry.rank)
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                font.family: Tokens.fontFamily
                color: StatisticsStyle.rowRankText(Tokens.dark)
            }
            Rectangle {
                objectName: "rowMedal"
                visible: root.medal
                anchors.centerIn: parent
                width: 48
                height: 48
                radius: width / 2
                color: "transparent"
                // A soft glow under the rank colour from the top left to the bottom right.
                ShadowOf {
                    target: medalFill
                    shadow: ({color: Tokens.alpha(root.rankColor, 0.45), x: 0, y: 0, blur: 12, spread: 0})
                    cornerRadius: medalFill.radius
                }
                RoundedClip {
                    id: medalFill
                    anchors.fill: parent
                    radius: width / 2
                    DiagonalGradient {
                        anchors.fill: parent
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: root.rankColor }
                            GradientStop { position: 1; color: Qt.lighter(root.rankColor, 1.3) }
                        }
                    }
                }
                AppIcon {
                    anchors.centerIn: parent
                    name: "workspace_premium"
                    size: Tokens.glyphSizeLarge
                    color: "white"
                }
                // In the medallion's bottom right corner.
                Rectangle {
                    x: parent.width - 16
                    y: parent.height - 16
                    width: 20
                    height: 20
                    radius: width / 2
                    color: StatisticsStyle.discFill(Tokens.dark)
                    border.width: 1
                    border.color: root.rankColor
                    Text {
                        anchors.centerIn: parent
                        text: String(root.entry.rank)
                        font.pixelSize: Tokens.fontSizeTiny
                        font.bold: true
                        color: root.rankColor
                    }
                }
            }
        }

        // The avatar, ringed in the rank colour for the first three.
        Rectangle {
            id: avatarRing
            objectName: "rowAvatarRing"
            Layout.row: 0
            Layout.column: 1
            Layout.rowSpan: root.stacked ? 2 : 1
            Layout.leftMargin: root.gap
            Layout.preferredWidth: root.medal ? 56 : 48
            Layout.preferredHeight: Layout.preferredWidth
            radius: width / 2
            color: "transparent"
            // For the first three: the rank colour from the top left to the bottom right, glowing.
            ShadowOf {
                visible: root.medal
                target: ringFill
                shadow: ({color: Tokens.alpha(root.rankColor, 0.4), x: 0, y: 0, blur: 10, spread: 0})
                cornerRadius: ringFill.radius
            }
            RoundedClip {
                id: ringFill
                visible: root.medal
                anchors.fill: parent
                radius: width / 2
                DiagonalGradient {
                    anchors.fill: parent
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: root.rankColor }
                        GradientStop { position: 1; color: Qt.lighter(root.rankColor, 1.3) }
                    }
                }
            }
            // For the first three the ring shows 3 px around a disc edged in the disc colour.
            Rectangle {
                anchors.centerIn: parent
                width: root.medal ? 50 : 48
                height: width
                radius: width / 2
                color: root.medal ? StatisticsStyle.discFill(Tokens.dark) : "transparent"
                border.width: root.medal ? 2 : 0
                border.color: StatisticsStyle.discFill(Tokens.dark)
                // The avatar: a 2-px ring in the accent on the user's own entry.
                Rectangle {
                    anchors.centerIn: parent
                    width: root.medal ? 46 : 48
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.width: 2
                    border.color: root.self ? StatisticsStyle.rankingAccent() : "transparent"
                    RankingAvatar {
                        anchors.centerIn: parent
                        size: parent.width - 4
                        source: root.entry.avatar
                        tint: StatisticsStyle.rankingAccent()
                        iconSize: Tokens.iconSizeLarge
                        // The row's 44-pixel picture at twice its size, also where the ring
                        // leaves it a little less room.
                        decodeDiameter: 88
                    }
                }
            }
        }

        // The name and the counts.
        ColumnLayout {
            Layout.row: 0
            Layout.column: 2
            Layout.columnSpan: root.stacked ? 2 : 1
            Layout.fillWidth: true
            Layout.leftMargin: root.gap
            spacing: 4
            RowLayout {
                id: nameLine
                Layout.fillWidth: true
                spacing: 6
                Text {
                    id: nickname
                    objectName: "rowNickname"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    text: root.entry.nickname
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Tokens.fontSizeBody
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: root.self ? StatisticsStyle.rankingAccent() : StatisticsStyle.titleText(Tokens.dark)
                }
                Rectangle {
                    objectName: "rowSelfTag"
                    visible: root.self
                    implicitWidth: selfText.implicitWidth + 12
                    implicitHeight: selfText.implicitHeight + 4
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(StatisticsStyle.rankingAccent(), 0.15)
                    Text {
                        id: selfText
                        anchors.centerIn: parent
                        text: "我"
                        font.pixelSize: Tokens.fontSizeCaption
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: StatisticsStyle.rankingAccent()
                    }
                }
                Item { Layout.fillWidth: true }
            }
            // The words and the streak, each after its icon, 12 apart: side by side while they
            // fit, the streak under the words when they do not. Short counts, never cut: the name
            // gives way first.
            Flow {
                objectName: "rowCounts"
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                Row {
                    id: wordsCount
                    spacing: Tokens.spacingTiny
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "menu_book"
                        size: Tokens.fontSizeSmall
                        color: StatisticsStyle.greyText(Tokens.dark)
                    }
                    Text {
                        objectName: "rowWords"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.entry.wordsText
                        textFormat: Text.PlainText
                        font.pixelSize: Tokens.fontSizeLabel
                        font.family: Tokens.fontFamily
                        color: StatisticsStyle.greyText(Tokens.dark)
                    }
                }
                Row {
                    id: streakCount
                    spacing: Tokens.spacingTiny
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "local_fire_department"
                        size: Tokens.fontSizeSmall
                        color: StatisticsStyle.greyText(Tokens.dark)
                    }
                    Text {
                        objectName: "rowStreak"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.entry.streakText
                        textFormat: Text.PlainText
                        font.pixelSize: Tokens.fontSizeLabel
                        font.family: Tokens.fontFamily
                        color: StatisticsStyle.greyText(Tokens.dark)
                    }
                }
            }
        }

        // The score.
        Rectangle {
            id: scoreBox
            objectName: "rowScore"
            Layout.row: root.stacked ? 1 : 0
            Layout.column: root.stacked ? 2 : 3
            Layout.columnSpan: root.stacked ? 2 : 1
            Layout.alignment: root.stacked ? Qt.AlignRight | Qt.AlignVCenter : Qt.AlignVCenter
            Layout.leftMargin: Tokens.spacingSmall
            Layout.preferredWidth: score.implicitWidth + (root.medal ? 20 : 0)
            Layout.preferredHeight: score.implicitHeight + (root.medal ? 12 : 0)
            radius: Tokens.radiusMedium
            color: "transparent"
            border.width: root.medal ? 1.5 : 0
            border.color: Tokens.alpha(root.rankColor, 0.4)
            // For the first three: the rank colour from the top left to the bottom right.
            RoundedClip {
                visible: root.medal
                anchors.fill: parent
                radius: parent.radius
                z: -1
                DiagonalGradient {
                    anchors.fill: parent
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Tokens.alpha(root.rankColor, 0.2) }
                        GradientStop { position: 1; color: Tokens.alpha(root.rankColor, 0.1) }
                    }
                }
            }
            Column {
                id: score
                anchors.centerIn: parent
                spacing: 2
                Text {
                    objectName: "rowScoreText"
                    anchors.right: parent.right
                    // One line, cut with an ellipsis on a row too narrow for it.
                    width: Math.min(implicitWidth, root.width * 0.3)
                    text: root.entry.scoreText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: root.medal ? Tokens.fontSizeTitle : Tokens.fontSizeMedium
                    font.bold: true
                    font.letterSpacing: root.medal ? 0.5 : 0
                    font.family: Tokens.fontFamily
                    color: root.rankColor
                }
                Text {
                    anchors.right: parent.right
                    text: "综合得分"
                    font.pixelSize: root.medal ? Tokens.fontSizeMicro : Tokens.fontSizeTiny
                    font.weight: root.medal ? Font.DemiBold : Font.Normal
                    font.family: Tokens.fontFamily
                    color: root.medal ? Tokens.alpha(root.rankColor, 0.8) : StatisticsStyle.greyText(Tokens.dark)
                }
            }
        }
    }
}
