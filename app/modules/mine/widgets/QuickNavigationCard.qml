pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Mine

// "快捷入口" on large screens: a frosted card (blur 15, rounded 24, the glass shadow) with four
// tiles, two by two; each needs a signed-in user ("/login" otherwise).
Item {
    id: root
    objectName: "quickNavigation"

    required property MineController controller
    // What the glass blurs: the page's background.
    property Item backdrop: null

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingXLarge

    OptimizedFrostedGlass {
        anchors.fill: parent
        backdrop: root.backdrop
        borderRadius: Tokens.radiusXXLarge
        blur: 15
        color: MineCardsStyle.panel(Tokens.dark)
    }

    ColumnLayout {
        id: column
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge
        width: root.width - 2 * Tokens.spacingXLarge
        spacing: Tokens.spacingMedium
        RowLayout {
            spacing: Tokens.spacingSmall
            Rectangle {
                Layout.preferredWidth: 4
                Layout.preferredHeight: 18
                radius: Tokens.radiusTiny
                color: Tokens.primary
            }
            Text {
                text: "快捷入口"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                color: Tokens.text
            }
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            rowSpacing: Tokens.spacingSmall
            columnSpacing: Tokens.spacingSmall
            LayoutRepeater {
                model: [
                    {key: "statistics", title: "学习统计", subtitle: "查看历史数据", color: Tokens.materialTone("blue"), icon: "bar_chart"},
                    {key: "record", title: "学习记录", subtitle: "回顾学习历程", color: Tokens.materialTone("green"), icon: "history"},
                    {key: "ranking", title: "排行榜", subtitle: "与他人竞技", color: Tokens.materialTone("orange"), icon: "leaderboard"},
                    {key: "profile", title: "编辑资料", subtitle: "完善个人信息", color: Tokens.materialTone("purple"), icon: "edit"}
                ]
                delegate: Rectangle {
                    id: tile
                    required property var modelData
                    objectName: "quickNav_" + tile.modelData.key
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    // As high as the other tile of its row, when its texts take fewer lines.
                    Layout.fillHeight: true
                    implicitHeight: tileRow.implicitHeight + 2 * Tokens.spacingMedium
                    radius: Tokens.radiusMedium
                    // Deeper while pressed: the tile answers the finger.
                    color: Tokens.alpha(tile.modelData.color, tileTap.pressed ? 0.2 : 0.1)
                    RowLayout {
                        id: tileRow
                        x: Tokens.spacingMedium
                        width: tile.width - 2 * Tokens.spacingMedium
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Tokens.spacingSmall
                        Rectangle {
                            implicitWidth: 32
                            implicitHeight: 32
                            radius: Tokens.radiusSmall
                            color: Tokens.alpha(tile.modelData.color, 0.15)
                            AppIcon {
                                anchors.centerIn: parent
                                name: tile.modelData.icon
                                size: Tokens.fontSizeTitle
                                color: tile.modelData.color
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Text {
                                objectName: "quickNavTitle"
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: tile.modelData.title
                                // Whole, over two lines where a large text needs them; so is
                                // the line under it.
                                wrapMode: Text.Wrap
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                font.bold: true
                                color: Tokens.text
                            }
                            Text {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: tile.modelData.subtitle
                                wrapMode: Text.Wrap
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeCaption
                                color: Tokens.secondaryText
                            }
                        }
                        Text {
                            text: "›"
                            font.pixelSize: Tokens.fontSizeMedium
                            color: tile.modelData.color
                        }
                    }
                    MouseArea {
                        id: tileTap
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            const key = tile.modelData.key
                            if (!root.controller.isLoggedIn)
                                Router.to(Routes.login)
                            else if (key === "statistics")
                                root.controller.openSignedIn(Routes.learningStatistics)
                            else if (key === "record")
                                root.controller.openSignedIn(Routes.learningRecord)
                            else if (key === "ranking")
                                root.controller.openSignedIn(Routes.learningStatistics, 1)
                            else
                                root.controller.openProfileEdit()
                        }
                    }
                }
            }
        }
    }
}
