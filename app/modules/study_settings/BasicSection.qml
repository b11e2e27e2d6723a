import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// "常用设置": the daily goal, then the speech settings. The page's goal and speech blocks take
// the hosts' places here once they exist; until then these small hosts feed the tiles.
ColumnLayout {
    id: root

    spacing: 0

    LearningGoalTileHost { id: goalHost }
    TtsSelectorsHost { id: speech }

    LearningGoalSettingsTile {
        goal: goalHost.goal
        maxGoal: goalHost.maxGoal
        onGoalPicked: goal => goalHost.changeGoal(goal)
    }
    SectionHeading { title: "语音设置" }
    TtsEngineSelector { host: speech }
    TtsLanguageVoiceSelector { host: speech }
    TtsParameterSelector { host: speech }
}
