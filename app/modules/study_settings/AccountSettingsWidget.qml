import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The "账号" section: the entry to the account deletion flow (a tap anywhere on the card).
ColumnLayout {
    id: root

    signal startTapped()

    Layout.fillWidth: true
    spacing: 0

    SectionHeading { title: "账号"; barColor: SettingsTileRules.accent }

    SettingsCardWidget {
        objectName: "deleteAccountCard"
        Layout.fillWidth: true
        hasTapHandler: true
        onTapped: root.startTapped()
        RowLayout {
            width: parent.width
            spacing: Tokens.spacingMedium
            StudyIconTile { icon: "warning"; fill: Tokens.tone("orange") }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                TileText { text: "注销账号"; Layout.fillWidth: true }
                TileText { secondary: true; text: "谨慎操作：注销将清除账户数据且不可恢复"; Layout.fillWidth: true }
            }
            KitButton {
                objectName: "deleteAccountStart"
                text: "开始"
                kind: "text"
                onClicked: root.startTapped()
            }
        }
    }
}
