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

    // The page's background gradient, which the statistics tab blurs once behind its cards.
    readonly property Item pageLayer: {
        for (let i = 0; i < root.children.length; ++i)
            if (root.children[i].objectName === "pageGradient")
                return root.children[i]
        return null
    }

    title: "学习统计"
    appBar.objectName: "title"
    hasLeadingHandler: true
    // A tap on the box still goes back, as on every standard bar.
    leading: Qt.createComponent(Qt.resolvedUrl("BarChartIcon.qml"))
    // The controller is gone after a sign-out with the page on show; back still leaves.
    onBackPressed: root.controller ? root.controller.goBack() : Router.back()

    actions: [
        UnifiedAppBarButton {
            objectName: "shareButton"
            visible: root.controller?.canShare ?? false
            icon: "share"
            iconFamily: "Material Icons"
            tooltip: "分享学习统计"
            onPressed: root.controller.shareLearningStatistics()
        },
        UnifiedAppBarButton {
            objectName: "refreshButton"
            icon: "refresh"
            iconFamily: "Material Icons"
            tooltip: "刷新数据"
            isLoading: root.controller?.refreshBusy ?? false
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
                        { icon: "analytics", label: "学习统计" },
                        { icon: "leaderboard", label: "排行榜" },
                        { icon: "people", label: "邀请排行" }
                    ]
                    delegate: Rectangle {
                        id: tab
                        required property var modelData
                        required property int index
                        readonly property bool selected: root.controller?.currentTabIndex === tab.index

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
                            id: tabRow
                            anchors.centerIn: parent
                            spacing: Tokens.spacingTiny
                            AppIcon {
                                id: tabIcon
                                anchors.verticalCenter: parent.verticalCenter
                                name: tab.modelData.icon
                                size: Tokens.fontSizeMedium + 2
                                color: tab.selected ? "white" : Tokens.secondaryText
                            }
                            Text {
                                objectName: "tabLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                // No wider than the tab leaves it beside the icon: at a larger text
                                // size a label too wide gives back the enlargement.
                                width: Math.min(implicitWidth, tab.width - tabIcon.width - tabRow.spacing - 2 * Tokens.spacingTiny)
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Tokens.fontSizeBody
                                // A shrunk label keeps the full line's height: drawn in its middle,
                                // it stays level with the icon and the other tabs' labels.
                                verticalAlignment: Text.AlignVCenter
                                textFormat: Text.PlainText
                                text: tab.modelData.label
                                font.pixelSize: Tokens.fontSizeBody
                                font.bold: tab.selected
                                font.family: Tokens.fontFamily
                                color: tab.selected ? "white" : Tokens.secondaryText
                            }
                        }
                        TapHandler { onTapped: root.controller.switchTab(tab.index) }
                    }
                }
            }
        }

        // The three tabs; each is built the first time it shows and kept from then on, so the
        // page's first frame draws the statistics tab alone.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Repeater {
                model: tabBuilt.built[0] ? 1 : 0
                delegate: StatisticsTabView {
                    objectName: "statisticsTab"
                    anchors.fill: parent
                    backdrop: root.pageLayer
                    visible: root.controller?.currentTabIndex === 0
                    controller: root.controller
                    onDayTapped: day => {
                        dayDialog.day = day
                        dayDialog.open()
                    }
                }
            }
            Repeater {
                model: tabBuilt.built[1] ? 1 : 0
                delegate: LeaderboardTabView {
                    objectName: "rankingTab1"
                    anchors.fill: parent
                    visible: root.controller?.currentTabIndex === 1
                    controller: root.controller
                }
            }
            Repeater {
                model: tabBuilt.built[2] ? 1 : 0
                delegate: InviteRankingTabView {
                    objectName: "rankingTab2"
                    anchors.fill: parent
                    // Every index past the first two.
                    visible: root.controller ? root.controller.currentTabIndex !== 0 && root.controller.currentTabIndex !== 1 : false
                    controller: root.controller
                }
            }
        }
    }

    QtObject {
        id: tabBuilt
        property var built: [false, false, false]
        function show(tab) {
            const index = tab === 0 || tab === 1 ? tab : 2
            if (built[index])
                return
            const next = built.slice()
            next[index] = true
            built = next
        }
    }
    Connections {
        target: root.controller
        function onCurrentTabIndexChanged() { tabBuilt.show(root.controller.currentTabIndex) }
    }
    Component.onCompleted: tabBuilt.show(root.controller.currentTabIndex)

    Popup {
        id: dayDialog
        objectName: "dayDialog"
        property var day: ({})
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(360, root.width - 2 * Tokens.spacingLarge)
        padding: 24
        // Kept inside the window: on a low window the rows scroll under the title.
        topMargin: Tokens.spacingLarge
        bottomMargin: Tokens.spacingLarge
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        // Each opening is a new dialog: it starts at its first row, not where the last was scrolled.
        onAboutToShow: dayRows.contentY = dayRows.originY
        background: Rectangle {
            radius: Tokens.radiusXLarge
            color: Tokens.dark ? StatisticsStyle.dialogDark() : "white"
        }
        // The popup takes the column's implicit size; the column fills what the window leaves it.
        ColumnLayout {
            anchors.fill: parent
            spacing: 16
            RowLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                Text {
                    Layout.fillWidth: true
                    text: "学习详情"
                    font.pixelSize: Tokens.fontSizeHeadline
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: StatisticsStyle.dialogText(Tokens.dark)
                }
                AppIcon {
                    objectName: "dayDialogClose"
                    name: "close"
                    size: Tokens.fontSizeTitle
                    color: StatisticsStyle.greyText(Tokens.dark)
                    TapHandler { onTapped: dayDialog.close() }
                }
            }
            Flickable {
                id: dayRows
                objectName: "dayDetailRows"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: dayRowsColumn.implicitHeight
                contentWidth: width
                contentHeight: dayRowsColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ColumnLayout {
                    id: dayRowsColumn
                    width: dayRows.width
                    spacing: 16
                    LayoutRepeater {
                        model: [
                            { icon: "calendar_today", label: "日期", value: dayDialog.day.date || "", tone: Tokens.primary },
                            { icon: "menu_book", label: "新学复习单词数", value: dayDialog.day.wordsText || "", tone: Tokens.secondary },
                            { icon: "schedule", label: "学习时长", value: dayDialog.day.minutesText || "", tone: Tokens.primary },
                            { icon: dayDialog.day.hasLearned ? "check_circle" : "cancel", label: "学习状态", value: dayDialog.day.statusText || "",
                              tone: dayDialog.day.hasLearned ? StatisticsStyle.materialGreen() : StatisticsStyle.notLearned() }
                        ]
                        delegate: dayDetailRow
                    }
                }
            }
        }
    }

    // One row of the day dialog (outside the dialog's deferred content).
    Component {
        id: dayDetailRow
        RowLayout {
            id: detail
            required property var modelData
            Layout.fillWidth: true
            spacing: 16
            Rectangle {
                implicitWidth: Tokens.iconSizeMedium + 2 * Tokens.spacingSmall
                implicitHeight: Tokens.iconSizeMedium + 2 * Tokens.spacingSmall
                radius: Tokens.radiusSmall
                color: Tokens.alpha(detail.modelData.tone, 0.1)
                AppIcon {
                    anchors.centerIn: parent
                    name: detail.modelData.icon
                    size: Tokens.iconSizeMedium
                    color: detail.modelData.tone
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: detail.modelData.label
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                    color: StatisticsStyle.greyText(Tokens.dark)
                }
                Text {
                    objectName: "dayDetailValue"
                    text: detail.modelData.value
                    textFormat: Text.PlainText
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: StatisticsStyle.dialogText(Tokens.dark)
                }
            }
        }
    }
}
