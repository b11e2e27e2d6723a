pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "学习成就": the achievement badges in a grid of two columns (one below 360 px), each cell 2.8
// times as wide as high.
StatisticsCard {
    id: root

    required property var achievements // a list model of the badges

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
        visible: badges.count > 0
        columns: StatisticsStyle.achievementColumns(grid.width)
        rowSpacing: 12
        columnSpacing: 12
        LayoutRepeater {
            id: badges
            model: root.achievements
            delegate: Rectangle {
                id: badge
                required property string title
                required property string description
                required property string iconName
                required property bool achieved
                required property string valueText
                // The badge's own colour (the role "color", beside the rectangle's fill).
                required property var row
                required property color lightColor
                readonly property color tone: badge.row.color
                objectName: "achievementBadge"
                Layout.fillWidth: true
                Layout.preferredWidth: grid.cellWidth
                // 2.8 times as wide as high, or taller where a narrow cell's texts need it.
                Layout.preferredHeight: Math.max(grid.cellWidth / 2.8, badgeText.implicitHeight + 24)
                radius: Tokens.radiusLarge
                border.width: 1
                border.color: Tokens.alpha(badge.tone, 0.35)
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Tokens.alpha(badge.tone, 0.2) }
                    GradientStop { position: 1; color: Tokens.alpha(badge.lightColor, 0.1) }
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    // The disc over its soft shadow in the badge's colour.
                    Item {
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        ShadowOf {
                            target: disc
                            shadow: ({color: Tokens.alpha(badge.tone, 0.25), x: 0, y: 3, blur: 8, spread: 0})
                            cornerRadius: disc.radius
                        }
                        Rectangle {
                            id: disc
                            anchors.fill: parent
                            radius: width / 2
                            gradient: Gradient {
                                GradientStop { position: 0; color: badge.tone }
                                GradientStop { position: 1; color: badge.lightColor }
                            }
                            AppIcon {
                                anchors.centerIn: parent
                                name: StatisticsStyle._getIconFromName(badge.iconName)
                                size: 22
                                color: "white"
                            }
                        }
                    }
                    ColumnLayout {
                        id: badgeText
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        spacing: 3
                        // The title, the state mark and the value on one line, each at its
                        // natural width; a value that does not fit beside the title goes to the
                        // line below it, and the description then keeps one line, so the badge
                        // keeps its height.
                        GridLayout {
                            id: headline
                            readonly property bool valueBelow: titleText.implicitWidth + mark.width + valueText.implicitWidth + 2 * headline.columnSpacing > headline.width
                            Layout.fillWidth: true
                            columns: headline.valueBelow ? 2 : 3
                            columnSpacing: 4
                            rowSpacing: 1
                            Text {
                                id: titleText
                                Layout.fillWidth: true
                                Layout.minimumWidth: 0
                                text: badge.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                lineHeight: 1.2
                                font.pixelSize: Tokens.fontSizeBody
                                font.bold: true
                                font.family: Tokens.fontFamily
                                color: StatisticsStyle.titleText(Tokens.dark)
                            }
                            AppIcon {
                                id: mark
                                objectName: "achievementMark"
                                name: badge.achieved ? "verified" : "lock_outline"
                                size: 14
                                color: badge.achieved ? badge.tone : Tokens.alpha(badge.tone, 0.7)
                            }
                            Text {
                                id: valueText
                                objectName: "achievementValue"
                                Layout.columnSpan: headline.valueBelow ? 2 : 1
                                Layout.fillWidth: headline.valueBelow
                                Layout.minimumWidth: headline.valueBelow ? 0 : valueText.implicitWidth
                                horizontalAlignment: headline.valueBelow ? Text.AlignLeft : Text.AlignRight
                                text: badge.valueText
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                lineHeight: 1.2
                                font.pixelSize: Tokens.fontSizeCaption
                                font.bold: true
                                font.family: Tokens.fontFamily
                                color: badge.tone
                            }
                        }
                        Text {
                            objectName: "achievementDescription"
                            Layout.fillWidth: true
                            text: badge.description
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            maximumLineCount: 2
                            lineHeight: 1.2
                            font.pixelSize: Tokens.fontSizeTiny
                            font.family: Tokens.fontFamily
                            color: StatisticsStyle.descriptionText(Tokens.dark)
                        }
                    }
                }
            }
        }
    }
}
