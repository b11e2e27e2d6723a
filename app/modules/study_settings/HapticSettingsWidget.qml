import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The "震动反馈" card: the haptics switch (one medium impact when switched on).
StudyToggleRow {
    AppearanceTiles { id: looks }

    rowName: "hapticRow"
    icon: "vibration"
    title: "震动反馈"
    description: "在操作时提供触觉反馈（部分手机无法生效）"
    value: looks.hapticEnabled
    onFlipped: looks.toggleHaptic()
}
