pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// The first three on a podium in a glass card titled `title`: second, first and third side by
// side, the first raised; each with its medal, avatar, nickname and `valueOf` its entry.
StatisticsGlassCard {
    id: root

    required property var entries
    required property string title
    // The figure under a name: a function of the entry.
    required property var valueOf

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
                model: [1, 0, 2].filter(i => i < root.entries.length).map(i => root.entries[i])
                delegate: ColumnLayout {
                    id: place
                    required property var modelData
                    objectName: "podium_" + place.modelData.rank
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignBottom
                    spacing: Tokens.spacingTiny
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: place.modelData.rank === 1 ? "🥇" : place.modelData.rank === 2 ? "🥈" : "🥉"
                        font.pixelSize: Tokens.fontSizeDisplay
                    }
                    RankingAvatar {
                        Layout.alignment: Qt.AlignHCenter
                        size: place.modelData.rank === 1 ? 64 : 52
                        source: place.modelData.avatar
                        ringed: place.modelData.isMe
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: place.modelData.nickname
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: Tokens.fontSizeBody
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: place.modelData.isMe ? Tokens.primary : Tokens.text
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.valueOf(place.modelData)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: place.modelData.rank === 1 ? 48 : place.modelData.rank === 2 ? 34 : 24
                        radius: Tokens.radiusSmall
                        color: Tokens.alpha(Tokens.primary, place.modelData.rank === 1 ? 0.35 : 0.18)
                    }
                }
            }
        }
    }
}
