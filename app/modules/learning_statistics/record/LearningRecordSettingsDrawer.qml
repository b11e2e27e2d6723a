pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Favorites
import Zorkamo.LearningStatistics

// "显示设置": the bottom sheet in which the user picks how the learned-word cards show a word.
Popup {
    id: root
    objectName: "recordSettingsDrawer"

    required property LearningRecordController controller
    property bool isDark: Tokens.dark

    parent: Overlay.overlay
    x: 0
    y: parent ? parent.height - root.height : 0
    width: parent ? parent.width : 400
    modal: true
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    padding: Tokens.spacingXLarge
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    // The colours stay those of the theme when the sheet opened.
    onAboutToShow: root.isDark = Tokens.dark
    // Rounded top corners over a soft shadow.
    background: Item {
        // The background's own box (at the origin): no id inside a deferred property.
        ShadowOf {
            target: parent
            shadow: ({color: Tokens.standardShadow, x: 0, y: -2, blur: 12, spread: 0})
            cornerRadius: Tokens.radiusXLarge
        }
        Rectangle {
            anchors.fill: parent
            color: Tokens.card
            radius: Tokens.radiusXLarge
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
        }
    }

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: Tokens.spacingMedium
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 40
            height: 4
            radius: Tokens.radiusTiny / 2
            color: Tokens.border
        }
        RowLayout {
            spacing: Tokens.spacingSmall
            Rectangle { width: 4; height: 18; radius: Tokens.radiusTiny / 2; color: Tokens.primary }
            Text {
                text: "显示设置"
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
        }
        Text {
            text: "自定义单词卡片显示方式"
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
        LayoutRepeater {
            model: [
                { title: "全部显示", subtitle: "同时显示俄语和中文释义", icon: "visibility", value: "none" },
                { title: "隐藏中文", subtitle: "点击卡片查看中文释义", icon: "translate", value: "chinese" },
                { title: "隐藏俄语", subtitle: "点击卡片查看俄语单词", icon: "abc", value: "russian" }
            ]
            delegate: FavoriteOptionTile {
                id: tile
                required property var modelData
                objectName: "hideOption_" + tile.modelData.value
                Layout.fillWidth: true
                currentValue: root.controller.hideMode
                icon: tile.modelData.icon
                isDark: root.isDark
                subtitle: tile.modelData.subtitle
                title: tile.modelData.title
                value: tile.modelData.value
                onTapped: {
                    root.controller.chooseHideMode(tile.value)
                    root.close()
                }
            }
        }
    }
}
