pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.TextCheck

// Two tiles: the number of grammar errors and of spelling errors.
TextCheckCard {
    id: root

    required property TextCheckController controller
    readonly property var statistics: root.controller.errorStatistics

    component Tile: Rectangle {
        id: tile
        required property string label
        required property int count
        required property color tone
        required property string icon
        Layout.fillWidth: true
        implicitHeight: tileColumn.implicitHeight + 2 * Tokens.spacingMedium
        radius: Tokens.radiusMedium
        color: Tokens.alpha(tile.tone, 0.1)
        ColumnLayout {
            id: tileColumn
            anchors.centerIn: parent
            spacing: Tokens.spacingTiny
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: tile.icon
                color: tile.tone
                size: Tokens.fontSizeTitle
            }
            Text {
                objectName: "count"
                Layout.alignment: Qt.AlignHCenter
                text: tile.count
                color: tile.tone
                font.pixelSize: Tokens.fontSizeHeadline
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: tile.label
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }
    }

    objectName: "statisticsCard"

    RowLayout {
        Layout.fillWidth: true
        spacing: Tokens.spacingMedium
        Tile {
            objectName: "grammarTile"
            label: "语法错误"
            count: root.statistics.grammar ?? 0
            tone: TextCheckPageRules.grammar
            icon: TextCheckPageRules.errorTypeIcon("grammar")
        }
        Tile {
            objectName: "spellingTile"
            label: "拼写错误"
            count: root.statistics.spelling ?? 0
            tone: TextCheckPageRules.spelling
            icon: TextCheckPageRules.errorTypeIcon("spelling")
        }
    }
}
