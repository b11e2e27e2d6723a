pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "学习成就": the achievement badges in a grid of two columns (one below 360 px), each cell 2.8
// times as wide as high.
StatisticsCard {
    id: root

    required property var achievements

    objectName: "achievementCard"
    title: "学习成就"
    icon: "emoji_events"

    Item { implicitHeight: 12 }
    Text {
        text: "坚持学习，积少成多"
        font.pixelSize: Tokens.fontSizeCaption
        font.family: Tokens.fontFamily
        color: StatisticsStyle.greyText(Tokens.dark)
    }
    Item { implicitHeight: 20 }
    GridLayout {
        id: grid
        objectName: "achievementGrid"
        readonly property int cellWidth: (grid.width - (grid.columns - 1) * 12) / grid.columns
        Layout.fillWidth: true
        visible: root.achievements.length > 0
        columns: StatisticsStyle.achievementColumns(grid.width)
        rowSpacing: 12
        columnSpacing: 12
        LayoutRepeater {
            model: root.achievements
            delegate: Rectangle {
                id: badge
                required property var modelData
                objectName: "achievementBadge"
                Layout.fillWidth: true
                Layout.preferredWidth: grid.cellWidth
                Layout.preferredHeight: grid.cellWidth / 2.8
                radius: Tokens.radiusXLarge
                border.width: 1
                border.color: Tokens.alpha(badge.modelData.color, 0.35)
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tokens.alpha(badge.modelData.color, 0.2) }
                    GradientStop { position: 1; color: Tokens.alpha(badge.modelData.lightColor, 0.1) }
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    Rectangle {
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        radius: width / 2
                        gradient: Gradient {
                            GradientStop { position: 0; color: badge.modelData.color }
                            GradientStop { position: 1; color: badge.modelData.lightColor }
                        }
                        AppIcon {
                            anchors.centerIn: parent
                            name: StatisticsStyle._getIconFromName(badge.modelData.iconName)
                            size: 22
                            color: "white"
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        spacing: 3
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 2
                                text: badge.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: Tokens.fontSizeMedium
                                font.bold: true
                                font.family: Tokens.fontFamily
                                color: StatisticsStyle.titleText(Tokens.dark)
                            }
                            AppIcon {
                                objectName: "achievementMark"
                                name: badge.modelData.achieved ? "verified" : "lock_outline"
                                size: 14
                                color: badge.modelData.achieved ? badge.modelData.color : Tokens.alpha(badge.modelData.color, 0.7)
                            }
                            Text {
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                horizontalAlignment: Text.AlignRight
                                text: badge.modelData.valueText
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: Tokens.fontSizeCaption
                                font.bold: true
                                font.family: Tokens.fontFamily
                                color: badge.modelData.color
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: badge.modelData.description
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            maximumLineCount: 2
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                            color: StatisticsStyle.descriptionText(Tokens.dark)
                        }
                    }
                }
            }
        }
    }
}
