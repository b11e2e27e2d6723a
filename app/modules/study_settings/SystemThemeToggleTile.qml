import QtQuick
import Zorkamo.StudySettings

// "跟随系统主题": whether the light or dark theme follows the system; it shows the theme service's
// value, so turning dark mode by hand (which stops following) shows here at once.
StudyToggleRow {
    id: root

    required property AppearanceTiles looks

    rowName: "followSystemRow"
    icon: root.looks.followSystem ? "followSystem" : "brightness"
    title: "跟随系统主题"
    description: root.looks.followSystem ? "应用主题将跟随系统设置自动切换" : "关闭后将使用手动设置的主题"
    value: root.looks.followSystem
    onFlipped: root.looks.setFollowSystem(!root.looks.followSystem)
}
