import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// "常用设置": the daily goal block, then the speech section.
ColumnLayout {
    id: root

    spacing: 0

    LearningGoalSettingsWidget {}
    HybridTtsSettingsWidget {}
}
