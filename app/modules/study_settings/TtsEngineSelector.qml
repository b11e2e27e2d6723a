pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The speech engine card: four tiles; the chosen one is framed in the primary colour (the
// system voice has no tile). Choosing the offline engine offers its models' download.
SettingsCardWidget {
    id: root

    required property HybridTtsSettingsState host

    objectName: "ttsEngineCard"
    Layout.fillWidth: true

    ColumnLayout {
        width: parent.width
        spacing: Tokens.spacingMedium
        IconTileText {
            Layout.fillWidth: true
            icon: "voice"
            text: "发音引擎（发音不准可换引擎，推荐使用默认）"
        }
        Flow {
            id: tiles
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            Repeater {
                model: root.host.engineTiles()
                delegate: Rectangle {
                    id: tile
                    required property var modelData
                    readonly property bool chosen: root.host.engine === tile.modelData.engine
                    objectName: "engine_" + tile.modelData.engine
                    // 150 wide at the normal text size, wider as the text grows, never wider
                    // than the row; a subtitle still too long wraps under its title.
                    width: Math.min(tiles.width, 150 * Math.max(1, Tokens.fontScale))
                    height: column.implicitHeight + 2 * Tokens.spacingSmall
                    radius: Tokens.radiusMedium
                    color: "transparent"
                    border.width: tile.chosen ? 1.5 : 1
                    border.color: tile.chosen ? Tokens.primary : Tokens.border
                    // The texts wrap where the tile is too narrow for them (a large text size), and
                    // the tile grows with them.
                    ColumnLayout {
                        id: column
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingSmall
                        spacing: Tokens.spacingTiny
                        RowLayout {
                            spacing: Tokens.spacingSmall
                            StudyIconTile { icon: tile.modelData.icon }
                            TileText {
                                Layout.fillWidth: true
                                text: tile.modelData.title
                            }
                            AppIcon {
                                objectName: "engineChosenMark"
                                visible: tile.chosen
                                name: SettingsTileRules.iconName("checkCircle")
                                size: Tokens.iconSizeMedium
                                color: Tokens.primary
                            }
                        }
                        TileText {
                            Layout.fillWidth: true
                            objectName: "engineSubtitle"
                            secondary: true
                            text: tile.modelData.subtitle
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.host.chooseEngine(tile.modelData.engine)
                    }
                }
            }
        }
    }
}
