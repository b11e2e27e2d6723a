import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The "每日学习目标" card: a slider in steps of 5 from 5 to `maxGoal`; its host keeps the goal.
SettingsCardWidget {
    id: root

    required property int goal
    required property int maxGoal

    signal goalPicked(int goal)

    objectName: "goalCard"
    Layout.fillWidth: true

    ColumnLayout {
        width: parent.width
        spacing: Tokens.spacingSmall
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            StudyIconTile { icon: "flag" }
            TileText { text: "每日学习目标"; Layout.fillWidth: true }
            Rectangle {
                implicitWidth: badge.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: badge.implicitHeight + Tokens.spacingSmall
                radius: Tokens.radiusPill
                color: Tokens.alpha(Tokens.primary, 0.12)
                Text {
                    id: badge
                    objectName: "goalBadge"
                    anchors.centerIn: parent
                    text: root.goal + " 个/天"
                    textFormat: Text.PlainText
                    color: Tokens.primary
                    font.weight: Font.Bold
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                }
            }
        }
        KitSlider {
            id: slider
            objectName: "goalSlider"
            Layout.fillWidth: true
            from: 5
            to: root.maxGoal
            stepSize: (root.maxGoal - 5) / SettingsTileRules.goalDivisions(root.maxGoal)
            snapMode: Slider.SnapAlways
            value: Math.max(5, Math.min(root.goal, root.maxGoal))
            onMoved: root.goalPicked(SettingsTileRules.snapGoal(slider.value, root.maxGoal))
            ToolTip {
                parent: slider.handle
                visible: slider.pressed
                text: String(SettingsTileRules.snapGoal(slider.value, root.maxGoal))
            }
        }
        RowLayout {
            Layout.fillWidth: true
            TileText { secondary: true; text: "5 个" }
            Item { Layout.fillWidth: true }
            TileText { secondary: true; text: root.maxGoal + " 个" }
        }
    }
}
