import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// "高级设置": greetings, posters, badge, reminder and recall notices; the display, font and
// haptics tiles; the account, the cache clearing and the memory curve's explanation. The tablet
// layout also shows the pronunciation-assessment switch.
ColumnLayout {
    id: root
    // The store's values as a plain object (its keys are the setting names).
    readonly property var settingValues: root.controller.values

    required property StudySettingsController controller
    property bool tablet: false

    signal clearCacheRequested()
    signal timePickerRequested()

    spacing: 0

    StudyToggleRow {
        rowName: "greetingRow"
        icon: "chat"
        title: "显示欢迎提示"
        description: "进入应用时显示\"又来学俄语了吗\"等问候语"
        value: root.controller.greetingBannerEnabled
        onFlipped: root.controller.startSetGreetingBannerEnabled(!root.controller.greetingBannerEnabled)
    }
    StudyToggleRow {
        id: posterRow
        // The stored switch as it was when the page opened; the row keeps its own copy.
        property bool enabledHere: root.controller.marketingPosterStored()
        Layout.topMargin: Tokens.spacingXLarge
        rowName: "posterRow"
        icon: "campaign"
        title: "显示营销海报"
        description: "关闭后首页不再显示营销海报"
        value: posterRow.enabledHere
        onFlipped: {
            posterRow.enabledHere = !posterRow.enabledHere
            root.controller.startSetMarketingPosterEnabled(posterRow.enabledHere)
        }
    }
    StudyToggleRow {
        Layout.topMargin: Tokens.spacingXLarge
        visible: root.controller.hasBadgeService
        rowName: "badgeRow"
        icon: "bell"
        title: "角标通知"
        description: "应用图标上显示待复习单词数量的红色角标（小红点通知）"
        value: root.controller.badgeEnabled
        onFlipped: root.controller.startToggleBadgeNotification()
    }
    SettingsCardWidget {
        objectName: "reminderCard"
        visible: root.controller.hasStudyReminder
        Layout.fillWidth: true
        ColumnLayout {
            width: parent.width
            spacing: Tokens.spacingSmall
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                StudyIconTile { icon: "alarm"; Layout.alignment: Qt.AlignTop }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingTiny
                    TileText { Layout.fillWidth: true; text: "学习提醒" }
                    TileText { Layout.fillWidth: true; secondary: true; text: "每天定时提醒学习，用有趣的文案激励您坚持" }
                }
                KitSwitch {
                    id: reminderSwitch
                    objectName: "reminderSwitch"
                    checked: root.controller.studyReminderEnabled
                    onToggled: {
                        reminderSwitch.checked = Qt.binding(() => root.controller.studyReminderEnabled)
                        root.controller.startToggleStudyReminder()
                    }
                }
            }
            // The time fills the line beside the two buttons; where the three do not fit on one
            // line (a narrow phone, large text) the time takes the line and the buttons go under it.
            Flow {
                id: reminderTimeRow
                readonly property real buttonsWidth: setTimeButton.implicitWidth + spacing + testButton.implicitWidth
                readonly property bool oneLine: width >= reminderTime.implicitWidth + spacing + buttonsWidth
                Layout.fillWidth: true
                visible: root.controller.studyReminderEnabled
                spacing: Tokens.spacingSmall
                TileText {
                    id: reminderTime
                    objectName: "reminderTime"
                    width: reminderTimeRow.oneLine ? reminderTimeRow.width - reminderTimeRow.spacing - reminderTimeRow.buttonsWidth
                                                   : reminderTimeRow.width
                    height: reminderTimeRow.oneLine ? setTimeButton.height : implicitHeight
                    verticalAlignment: Text.AlignVCenter
                    secondary: true
                    text: "提醒时间：" + root.controller.studyReminderTimeText
                }
                KitButton {
                    id: setTimeButton
                    objectName: "reminderSetTime"
                    kind: "text"
                    text: "设置时间"
                    iconName: SettingsTileRules.iconName("clock")
                    iconSize: font.pixelSize + 2
                    onClicked: root.timePickerRequested()
                }
                KitButton {
                    id: testButton
                    objectName: "reminderTest"
                    kind: "text"
                    text: "嗨，该学习了"
                    iconName: SettingsTileRules.iconName("send")
                    iconSize: font.pixelSize + 2
                    onClicked: root.controller.startSendTestReminder()
                }
            }
        }
    }
    StudyToggleRow {
        visible: root.controller.hasRetentionService
        rowName: "retentionRow"
        icon: "restart"
        title: "流失召回通知"
        description: "长时间未使用时发送提醒，召回您继续学习"
        value: root.controller.retentionNotificationEnabled
        onFlipped: root.controller.startSetRetentionNotificationEnabled(!root.controller.retentionNotificationEnabled)
    }

    ThemeSettingsWidget { Layout.topMargin: Tokens.spacingLarge }
    FontSizeSettingsWidget {}
    HapticSettingsWidget {}

    StudyToggleRow {
        Layout.topMargin: Tokens.spacingXLarge
        visible: root.tablet
        rowName: "followReadingRow"
        icon: "mic"
        title: "发音准确测评"
        description: "AI智能评测发音准确度，帮助提升口语水平"
        value: root.settingValues.followReadingEnabled === true
        onFlipped: root.controller.toggle("followReadingEnabled")
    }

    AccountSettingsWidget {
        Layout.topMargin: Tokens.spacingLarge
        onStartTapped: root.controller.openDeleteAccountFlow()
    }
    SettingsCardWidget {
        objectName: "clearCacheCard"
        Layout.fillWidth: true
        hasTapHandler: true
        onTapped: root.clearCacheRequested()
        RowLayout {
            width: parent.width
            spacing: Tokens.spacingMedium
            StudyIconTile { icon: "cleaning" }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                TileText { Layout.fillWidth: true; text: "清除应用缓存" }
                TileText { Layout.fillWidth: true; secondary: true; text: "清理语音缓存、预加载队列、统计数据等临时文件" }
            }
            KitButton {
                objectName: "clearCacheButton"
                kind: "text"
                text: "清除"
                iconName: SettingsTileRules.iconName("handWash")
                iconSize: font.pixelSize + 2
                onClicked: root.clearCacheRequested()
            }
        }
    }
    EbbinghausAlgorithmWidget { Layout.fillWidth: true }
}
