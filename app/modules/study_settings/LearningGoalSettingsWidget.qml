import QtQuick
import QtQuick.Layouts
import Zorkamo.StudySettings

// The daily goal block: the goal tile over the learning-goal service (made valid when it opens).
ColumnLayout {
    id: root

    Layout.fillWidth: true
    spacing: 0

    LearningGoalSettingsState { id: goal }

    LearningGoalSettingsTile {
        goal: goal.goal
        maxGoal: goal.maxGoal
        onGoalPicked: picked => goal.changeGoal(picked)
    }
}
