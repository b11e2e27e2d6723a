pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// The first three on a podium in a glass card titled `title`: second, first and third side by
// side, the first raised; each with its medal, avatar, nickname and its figure (`podiumCaption`).
StatisticsGlassCard {
    id: root

    required property var entries
    required property string title

    visible: root.entries.length > 0

    ColumnLayout {
        width: root.width - 2 * root.padding
        spacing: Tokens.spacingMedium
        Text {
            text: Tokens.glyph("trophy") + " " + root.title
            font.pixelSize: Tokens.fontSizeMedium
            font.bold: true
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            LayoutRepeater {
                // Second, first, third.
                model: root.entries.length >= 3 ? [1, 0, 2] : root.entries.length === 2 ? [1, 0] : [0]
                delegate: ColumnLayout {
                    id: place
                    required property int modelData
                    readonly property var entryData: root.entries[place.modelData]
                    objectName: "podium_" + place.entryData.rank
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignBottom
                    spacing: Tokens.spacingTiny
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: place.entryData.rank === 1 ? "🥇" : place.entryData.rank === 2 ? "🥈" : "🥉"
                        font.pixelSize: Tokens.fontSizeDisplay
                    }
                    RankingAvatar {
                        Layout.alignment: Qt.AlignHCenter
                        size: place.entryData.rank === 1 ? 64 : 52
                        source: place.entryData.avatar
                        ringed: place.entryData.isMe
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: place.entryData.nickname
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: Tokens.fontSizeBody
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: place.entryData.isMe ? Tokens.primary : Tokens.text
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: place.entryData.podiumCaption
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: place.entryData.rank === 1 ? 48 : place.entryData.rank === 2 ? 34 : 24
                        radius: Tokens.radiusSmall
                        color: Tokens.alpha(Tokens.primary, place.entryData.rank === 1 ? 0.35 : 0.18)
                    }
                }
            }
        }
    }
}
