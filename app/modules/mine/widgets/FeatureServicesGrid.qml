pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Mine

// The grid of feature tiles, four in a row (five on wide cards): the tile's symbol on its tint
// and its title. The page decides what a tap does.
Rectangle {
    id: root
    objectName: "featureServicesGrid"

    // [{id, title, icon, color}]
    property var tiles: []
    signal tileTapped(string tileId)

    readonly property int columns: root.width >= 600 ? 5 : 4

    implicitHeight: grid.implicitHeight + 2 * Tokens.spacingXLarge
    radius: Tokens.radiusXLarge
    color: Tokens.card
    border.color: Tokens.border

    GridLayout {
        id: grid
        x: Tokens.spacingLarge
        y: Tokens.spacingXLarge
        width: root.width - 2 * Tokens.spacingLarge
        columns: root.columns
        rowSpacing: Tokens.spacingLarge
        columnSpacing: Tokens.spacingSmall
        LayoutRepeater {
            model: root.tiles
            delegate: Item {
                id: tile
                required property var modelData
                objectName: "featureTile_" + tile.modelData.id
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: tileColumn.implicitHeight
                Column {
                    id: tileColumn
                    width: tile.width
                    spacing: Tokens.spacingSmall
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 44
                        height: 44
                        radius: Tokens.radiusMedium
                        color: Tokens.alpha(tile.modelData.color, 0.15)
                        Text {
                            anchors.centerIn: parent
                            text: UserProfileCardStyle.iconSymbol(tile.modelData.icon)
                            font.pixelSize: Tokens.fontSizeTitle
                            color: tile.modelData.color
                        }
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: tile.modelData.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: Tokens.text
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.tileTapped(tile.modelData.id)
                }
            }
        }
    }
}
