pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// The learning statistics: share and refresh in the bar, three tabs (statistics, leaderboard,
// invitation ranking) and the selected tab's view. The selection lives in the controller.
AppPage {
    id: root

    required property LearningStatisticsController controller
    required property RouteContext route

    title: "学习统计"
    appBar.objectName: "title"
    hasLeadingHandler: true
    onBackPressed: root.controller.goBack()

    actions: [
        UnifiedAppBarButton {
            objectName: "shareButton"
            visible: root.controller.canShare
            implicitWidth: root.controller.canShare ? Tokens.actionButtonSize : 0
            icon: "⤴"
            tooltip: "分享学习统计"
            onPressed: root.controller.shareLearningStatistics()
        },
        UnifiedAppBarButton {
            objectName: "refreshButton"
            icon: Tokens.glyph("refresh")
            tooltip: "刷新数据"
            isLoading: root.controller.refreshBusy
            onPressed: root.controller.refreshData()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: Tokens.spacingSmall

        // The tab bar: three buttons of equal width; the selected one filled with the theme's
        // gradient.
        OptimizedFrostedGlass {
            objectName: "tabBar"
            Layout.fillWidth: true
            Layout.leftMargin: Tokens.spacingLarge
            Layout.rightMargin: Tokens.spacingLarge
            Layout.preferredHeight: Tokens.buttonHeight + 2 * Tokens.spacingTiny
            borderRadius: Tokens.radiusMedium

            RowLayout {
                x: Tokens.spacingTiny
                y: Tokens.spacingTiny
                width: parent.width - 2 * Tokens.spacingTiny
                height: Tokens.buttonHeight
                spacing: Tokens.spacingTiny

                LayoutRepeater {
                    model: [
                        { icon: Tokens.glyph("chart"), label: "学习统计" },
                        { icon: Tokens.glyph("trophy"), label: "排行榜" },
                        { icon: "👥", label: "邀请排行" }
                    ]
                    delegate: Rectangle {
                        id: tab
                        required property var modelData
                        required property int index
                        readonly property bool selected: root.controller.currentTabIndex === tab.index

                        objectName: "tab" + tab.index
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 1
                        radius: Tokens.radiusSmall
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: tab.selected ? Tokens.primary : "transparent" }
                            GradientStop { position: 1; color: tab.selected ? Tokens.secondary : "transparent" }
                        }
                        Row {
                            anchors.centerIn: parent
                            spacing: Tokens.spacingTiny
                            Text {
                                text: tab.modelData.icon
                                font.pixelSize: Tokens.fontSizeMedium
                                color: tab.selected ? Tokens.card : Tokens.secondaryText
                            }
                            Text {
                                text: tab.modelData.label
                                font.pixelSize: Tokens.fontSizeBody
                                font.bold: tab.selected
                                font.family: Tokens.fontFamily
                                color: tab.selected ? Tokens.card : Tokens.secondaryText
                            }
                        }
                        TapHandler { onTapped: root.controller.switchTab(tab.index) }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            StatisticsTabView {
                objectName: "statisticsTab"
                anchors.fill: parent
                visible: root.controller.currentTabIndex === 0
                controller: root.controller
                onDayTapped: day => {
                    dayDialog.day = day
                    dayDialog.open()
                }
            }

            LeaderboardTabView {
                objectName: "rankingTab1"
                anchors.fill: parent
                visible: root.controller.currentTabIndex === 1
                controller: root.controller
            }
            InviteRankingTabView {
                objectName: "rankingTab2"
                anchors.fill: parent
                visible: root.controller.currentTabIndex === 2
                controller: root.controller
            }
        }
    }

    // A day's details, opened by a tap on its bar.
    Popup {
        id: dayDialog
        objectName: "dayDialog"
        property var day: ({})
        modal: true
        anchors.centerIn: Overlay.overlay
        padding: Tokens.spacingLarge
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        background: Rectangle {
            radius: Tokens.radiusLarge
            color: Tokens.card
        }
        contentItem: Column {
            spacing: Tokens.spacingSmall
            Text {
                text: "学习详情"
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            Repeater {
                model: [
                    { label: "日期", value: dayDialog.day.date || "" },
                    { label: "新学复习单词数", value: (dayDialog.day.wordCount || 0) + " 词" },
                    { label: "学习时长", value: (dayDialog.day.durationMinutes || 0) + " 分钟" },
                    { label: "学习状态", value: dayDialog.day.hasLearned ? "✓ 已学习" : "✕ 未学习" }
                ]
                delegate: Text {
                    required property var modelData
                    text: modelData.label + "：" + modelData.value
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
            }
            Button {
                text: "关闭"
                onClicked: dayDialog.close()
            }
        }
    }
}
