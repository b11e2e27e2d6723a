pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "里程碑成就": the built-in milestones in their three groups; an unlocked milestone not yet
// shared shares the statistics poster at a tap.
StatisticsCard {
    id: root

    required property var groups // a list model of the groups
    required property LearningStatisticsController controller

    objectName: "milestoneCard"
    visible: groupRows.count > 0
    title: "里程碑成就"
    icon: "emoji_events"

    Item { implicitHeight: 8 }
    Text {
        Layout.fillWidth: true
        text: "分享你的学习成就，激励更多人一起学习"
        wrapMode: Text.Wrap
        font.pixelSize: Tokens.fontSizeCaption
        font.family: Tokens.fontFamily
        color: StatisticsStyle.greyText(Tokens.dark)
    }
    Item { implicitHeight: 20 }
    LayoutRepeater {
        id: groupRows
        model: root.groups
        delegate: ColumnLayout {
            id: group
            required property string title
            required property var items
            // The group's place in the fixed order (streak, words, mastery), not among the
            // groups shown: the first two are followed by a gap even when the last is left out.
            required property int order
            Layout.fillWidth: true
            Layout.bottomMargin: group.order < 2 ? 16 : 0
            spacing: 0
            Text {
                objectName: "milestoneGroupTitle"
                textFormat: Text.PlainText
                text: group.title
                font.pixelSize: Tokens.fontSizeSmall
                font.weight: Font.DemiBold
                font.family: Tokens.fontFamily
                color: StatisticsStyle.groupTitle(Tokens.dark)
            }
            Item { implicitHeight: 12 }
            LayoutRepeater {
                model: group.items
                delegate: Rectangle {
                    id: item
                    required property var modelData
                    objectName: "milestone_" + item.modelData.id
                    Layout.fillWidth: true
                    Layout.bottomMargin: 10
                    implicitHeight: itemRow.implicitHeight + 24
                    radius: Tokens.radiusMedium
                    border.width: 1
                    border.color: item.modelData.coloured ? Tokens.alpha(item.modelData.color, 0.3) : StatisticsStyle.greyItemBorder(Tokens.dark)
                    color: item.modelData.coloured ? "transparent" : StatisticsStyle.greyItemFill(Tokens.dark)
                    // The coloured look: the milestone's colour at the top left fading into its
                    // second colour at the bottom right, under the border.
                    RoundedClip {
                        anchors.fill: parent
                        z: -1
                        visible: item.modelData.coloured
                        radius: item.radius
                        DiagonalGradient {
                            anchors.fill: parent
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: Tokens.alpha(item.modelData.color, 0.1) }
                                GradientStop { position: 1; color: Tokens.alpha(item.modelData.secondColor, 0.05) }
                            }
                        }
                    }
                    RowLayout {
                        id: itemRow
                        x: 12
                        y: 12
                        width: item.width - 24
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 40
                            Layout.preferredHeight: 40
                            radius: width / 2
                            color: StatisticsStyle.greyDisc()
                            gradient: item.modelData.coloured ? discFill : null
                            Gradient {
                                id: discFill
                                GradientStop { position: 0; color: item.modelData.color }
                                GradientStop { position: 1; color: item.modelData.secondColor }
                            }
                            AppIcon {
                                anchors.centerIn: parent
                                name: StatisticsStyle.milestoneIcon(item.modelData.iconName)
                                size: Tokens.iconSizeMedium
                                color: "white"
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Row {
                                spacing: 4
                                Text {
                                    textFormat: Text.PlainText
                                    text: item.modelData.title
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.weight: Font.DemiBold
                                    font.family: Tokens.fontFamily
                                    color: StatisticsStyle.milestoneTitle(Tokens.dark, item.modelData.coloured)
                                }
                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    objectName: "milestoneShared"
                                    visible: item.modelData.checkMark
                                    name: "check_circle"
                                    size: Tokens.fontSizeMedium
                                    color: StatisticsStyle.green()
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: item.modelData.description
                                // Wraps where the row is too narrow for it (a large text size).
                                wrapMode: Text.Wrap
                                font.pixelSize: Tokens.fontSizeCaption
                                font.family: Tokens.fontFamily
                                color: StatisticsStyle.milestoneDescription(Tokens.dark, item.modelData.coloured)
                            }
                        }
                        AppIcon {
                            objectName: "milestoneTrailing"
                            visible: item.modelData.trailing !== ""
                            name: item.modelData.trailing === "lock" ? "lock" : "ios_share"
                            size: Tokens.iconSizeSmall
                            color: item.modelData.trailing === "lock" ? StatisticsStyle.lockMark(Tokens.dark) : item.modelData.color
                        }
                    }
                    // The tap's ink, within the item's corners.
                    InkRipple {
                        id: ink
                        anchors.fill: parent
                        visible: item.modelData.tappable
                        radius: item.radius
                        color: Tokens.alpha(item.modelData.color, 0.12)
                        opacity: 0
                    }
                    ParallelAnimation {
                        id: spreadInk
                        NumberAnimation { target: ink; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
                        NumberAnimation { target: ink; property: "opacity"; to: 1; duration: Tokens.durationFast }
                    }
                    NumberAnimation {
                        id: fadeInk
                        target: ink
                        property: "opacity"
                        to: 0
                        duration: Tokens.durationMedium
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: item.modelData.tappable
                        onPressed: mouse => {
                            fadeInk.stop()
                            ink.center = Qt.point(mouse.x, mouse.y)
                            spreadInk.restart()
                        }
                        onReleased: fadeInk.restart()
                        onCanceled: fadeInk.restart()
                        onClicked: root.controller.shareMilestone(item.modelData.id)
                    }
                }
            }
        }
    }
}
