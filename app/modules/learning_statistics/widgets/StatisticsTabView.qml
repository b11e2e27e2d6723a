pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// The statistics tab: the loading view, the error view with "重试", the empty view, then the
// cards, stacked on a phone and in two columns (three shares and two) on a large screen. The
// glass of the cards is blurred once, behind the whole list, not card by card.
Item {
    id: root

    // Null once the sign-out has deleted it, perhaps with the page on show: the tab then shows
    // none of the figures, and every binding reads it through `?.`.
    required property LearningStatisticsController controller
    // What lies under the tab (the page's background), blurred once behind the list.
    property Item backdrop: null
    readonly property var cards: root.controller ? root.controller.cards : StatisticsStyle.noCards()
    readonly property string state_: root.controller?.tabState ?? ""
    readonly property bool large: Screens.isLargeScreen
    signal dayTapped(var day)

    // A rounded fill of radius 12 over a soft shadow, as a raised button draws.
    component RaisedFill: Item {
        property color fill
        ShadowOf {
            target: face
            shadow: ({color: Tokens.alpha("black", 0.25), x: 0, y: 2, blur: 8, spread: 0})
            cornerRadius: face.radius
        }
        Rectangle {
            id: face
            anchors.fill: parent
            radius: Tokens.radiusMedium
            color: parent.fill
        }
    }

    BackdropBlur {
        objectName: "listBlur"
        anchors.fill: parent
        backdrop: root.backdrop
        visible: root.state_ === "content"
    }

    PageLoading {
        objectName: "statisticsLoading"
        visible: root.state_ === "loading"
        message: "正在加载学习统计..."
    }

    // The failed load's message and retry; on a window too short for them, they scroll from their top.
    Flickable {
        id: errorScroller
        objectName: "statisticsErrorScroller"
        anchors.fill: parent
        visible: root.state_ === "error"
        contentWidth: width
        contentHeight: Math.max(height, errorColumn.implicitHeight + 2 * Tokens.spacingLarge)
        interactive: errorScroller.contentHeight > errorScroller.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: errorColumn
            objectName: "statisticsError"
            x: (errorScroller.width - width) / 2
            y: (errorScroller.contentHeight - height) / 2
            spacing: 0
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "error_outline"
                size: 64
                color: StatisticsStyle.emptyIcon()
            }
            Item { width: 1; height: 16 }
            // Wrapped within the window's width, whatever the text size.
            Text {
                objectName: "statisticsErrorText"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, errorScroller.width - 2 * Tokens.spacingLarge)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.controller?.errorMessage ?? ""
                textFormat: Text.PlainText
                font.pixelSize: Tokens.fontSizeMedium
                font.family: Tokens.fontFamily
                color: StatisticsStyle.stateText(Tokens.dark)
            }
            Item { width: 1; height: 24 }
            Button {
                id: retry
                objectName: "retryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                leftPadding: 32
                rightPadding: 32
                topPadding: 12
                bottomPadding: 12
                onClicked: root.controller.retryStatistics()
                contentItem: Text {
                    text: "重试"
                    font.pixelSize: Tokens.fontSizeMedium
                    font.family: Tokens.fontFamily
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                }
                // A raised button: radius 12 over its shadow.
                background: RaisedFill {
                    fill: retry.down ? Qt.darker(Tokens.primary, 1.1) : Tokens.primary
                }
            }
        }
    }

    Column {
        objectName: "statisticsEmpty"
        anchors.centerIn: parent
        spacing: 0
        visible: root.state_ === "empty"
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            // A report chart: nothing learned yet to report on.
            name: "assessment"
            size: 64
            color: StatisticsStyle.emptyIcon()
        }
        Item { width: 1; height: 16 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无学习数据"
            font.pixelSize: Tokens.fontSizeMedium
            font.family: Tokens.fontFamily
            color: StatisticsStyle.stateText(Tokens.dark)
        }
    }

    // The phone layout. Its cards are built the first time it shows and kept from then on: the
    // page opens on the loading view, and a large screen never shows this layout.
    Flickable {
        id: list
        objectName: "statisticsList"
        readonly property bool shown: root.state_ === "content" && !root.large
        property bool built: false
        anchors.fill: parent
        visible: list.shown
        contentHeight: (phoneCards.count > 0 ? phoneCards.itemAt(0).implicitHeight : 0) + 2 * Tokens.spacingLarge
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        onShownChanged: if (list.shown) list.built = true
        Component.onCompleted: list.built = list.shown

        Repeater {
            id: phoneCards
            model: list.built ? 1 : 0
            delegate: ColumnLayout {
                id: phone
                x: StatisticsStyle.cardMargin()
                y: Tokens.spacingLarge
                width: list.width - 2 * StatisticsStyle.cardMargin()
                spacing: Tokens.spacingLarge

                // The summary header: learned, streak, mastered.
                FadeInAnimation {
                    Layout.fillWidth: true
                    Item {
                        objectName: "headerSummary"
                        width: parent.width
                        height: implicitHeight
                        implicitHeight: header.implicitHeight + 48
                        ShadowOf {
                            target: headerFill
                            shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 10, blur: 20, spread: 0})
                            cornerRadius: headerFill.radius
                        }
                        GradientSurface {
                            id: headerFill
                            anchors.fill: parent
                            radius: StatisticsStyle.cardRadius() + 8
                            colors: [Tokens.primary, Tokens.secondary]
                        }
                        // The decorations stand past the edges and are cut to the card's
                        // rounded corners, not to its rectangle.
                        RoundedClip {
                            anchors.fill: parent
                            radius: headerFill.radius
                            AppIcon {
                                x: parent.width - width + 20
                                y: -20
                                name: "bar_chart"
                                size: 150
                                color: Tokens.alpha("white", 0.1)
                            }
                            Rectangle {
                                x: -30
                                y: parent.height - height + 30
                                width: 100
                                height: 100
                                radius: width / 2
                                color: Tokens.alpha("white", 0.1)
                            }
                        }
                        ColumnLayout {
                            id: header
                            x: 24
                            y: 24
                            width: parent.width - 48
                            spacing: 24
                            RowLayout {
                                Layout.fillWidth: true
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Text {
                                        text: "学习概览"
                                        font.pixelSize: Tokens.fontSizeDisplay
                                        font.bold: true
                                        font.letterSpacing: 0.5
                                        font.family: Tokens.fontFamily
                                        color: "white"
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: "坚持学习，遇见更好的自己"
                                        // Wraps at a large text size on a phone.
                                        wrapMode: Text.Wrap
                                        font.pixelSize: Tokens.fontSizeSmall
                                        font.family: Tokens.fontFamily
                                        color: Tokens.alpha("white", 0.8)
                                    }
                                }
                                Rectangle {
                                    implicitWidth: Tokens.iconSizeLarge + 2 * Tokens.spacingSmall
                                    implicitHeight: Tokens.iconSizeLarge + 2 * Tokens.spacingSmall
                                    radius: Tokens.radiusMedium
                                    color: Tokens.alpha("white", 0.2)
                                    AppIcon {
                                        anchors.centerIn: parent
                                        name: "analytics"
                                        size: Tokens.iconSizeLarge
                                        color: "white"
                                    }
                                }
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                LayoutRepeater {
                                    model: root.controller?.cardRows.header ?? []
                                    delegate: RowLayout {
                                        id: headerItem
                                        required property string value
                                        required property string caption
                                        required property string icon
                                        required property int index
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: 1
                                        spacing: 0
                                        Rectangle {
                                            visible: headerItem.index > 0
                                            Layout.preferredWidth: 1
                                            Layout.preferredHeight: 40
                                            color: Tokens.alpha("white", 0.3)
                                        }
                                        // Each item keeps to its third of the card: a caption
                                        // too long for it (large text) wraps, centred.
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 0
                                            AppIcon {
                                                Layout.alignment: Qt.AlignHCenter
                                                name: headerItem.icon
                                                size: Tokens.iconSizeLarge
                                                color: Tokens.alpha("white", 0.9)
                                            }
                                            Item { Layout.preferredWidth: 1; Layout.preferredHeight: 8 }
                                            Text {
                                                objectName: "headerValue"
                                                Layout.alignment: Qt.AlignHCenter
                                                textFormat: Text.PlainText
                                                text: headerItem.value
                                                font.pixelSize: StatisticsStyle.valueFont()
                                                font.bold: true
                                                font.family: Tokens.fontFamily
                                                // One line as tall as the figure's size.
                                                lineHeightMode: Text.FixedHeight
                                                lineHeight: font.pixelSize
                                                color: "white"
                                            }
                                            Item { Layout.preferredWidth: 1; Layout.preferredHeight: 4 }
                                            Text {
                                                objectName: "headerCaption"
                                                Layout.fillWidth: true
                                                horizontalAlignment: Text.AlignHCenter
                                                wrapMode: Text.Wrap
                                                textFormat: Text.PlainText
                                                text: headerItem.caption
                                                font.pixelSize: Tokens.fontSizeTiny
                                                font.family: Tokens.fontFamily
                                                color: Tokens.alpha("white", 0.7)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                // Today's words and the words due for review; each opens the learning record.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingMedium
                    LayoutRepeater {
                        model: root.cards.tiles
                        delegate: FadeInAnimation {
                            id: tile
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.preferredWidth: 1
                            implicitHeight: metric.implicitHeight
                            // Both tiles as tall as the taller one (a label that wraps), the
                            // value and its label at the foot.
                            StatisticsGlassCard {
                                id: metric
                                objectName: tile.modelData.name
                                width: tile.width
                                height: tile.height
                                implicitHeight: tileColumn.implicitHeight + 32
                                padding: 16
                                borderRadius: StatisticsStyle.cardRadius()
                                tappable: true
                                onTapped: root.controller.openLearningRecord(tile.modelData.review)
                                ColumnLayout {
                                    id: tileColumn
                                    width: metric.width - 32
                                    height: metric.height - 32
                                    spacing: 0
                                    RowLayout {
                                        Layout.fillWidth: true
                                        Rectangle {
                                            implicitWidth: Tokens.iconSizeMedium + 2 * Tokens.spacingSmall
                                            implicitHeight: Tokens.iconSizeMedium + 2 * Tokens.spacingSmall
                                            radius: Tokens.radiusIconBox
                                            color: Tokens.alpha(tile.modelData.review ? StatisticsStyle.reviewTile() : StatisticsStyle.todayTile(), 0.1)
                                            AppIcon {
                                                anchors.centerIn: parent
                                                name: tile.modelData.review ? "loop" : "menu_book"
                                                size: Tokens.iconSizeMedium
                                                color: tile.modelData.review ? StatisticsStyle.reviewTile() : StatisticsStyle.todayTile()
                                            }
                                        }
                                        Item { Layout.fillWidth: true }
                                        AppIcon {
                                            name: "chevron_right"
                                            size: 16
                                            color: Tokens.alpha(StatisticsStyle.dimText(Tokens.dark), 0.5)
                                        }
                                    }
                                    Item { Layout.fillHeight: true }
                                    Text {
                                        objectName: "metricValue"
                                        textFormat: Text.PlainText
                                        text: tile.modelData.value
                                        font.pixelSize: StatisticsStyle.tileValueFont()
                                        font.bold: true
                                        font.family: Tokens.fontFamily
                                        lineHeightMode: Text.FixedHeight
                                        lineHeight: font.pixelSize
                                        color: StatisticsStyle.neutralText(Tokens.dark)
                                    }
                                    Item { implicitHeight: 4 }
                                    Text {
                                        objectName: "metricCaption"
                                        Layout.fillWidth: true
                                        wrapMode: Text.Wrap
                                        textFormat: Text.PlainText
                                        text: tile.modelData.caption
                                        font.pixelSize: Tokens.fontSizeCaption
                                        font.family: Tokens.fontFamily
                                        color: StatisticsStyle.dimText(Tokens.dark)
                                    }
                                }
                            }
                        }
                    }
                }

                FadeInAnimation { Layout.fillWidth: true; GoalProgressCard { width: parent.width; rows: root.controller?.cardRows.goal ?? [] } }
                FadeInAnimation { Layout.fillWidth: true; GrowthRateCard { width: parent.width; rows: root.controller?.cardRows.growth ?? [] } }
                FadeInAnimation { Layout.fillWidth: true; MasteryQualityCard { width: parent.width; cards: root.cards; controller: root.controller } }
                FadeInAnimation { Layout.fillWidth: true; TimeInsightCard { width: parent.width; cards: root.cards; buckets: root.controller?.cardRows.buckets ?? [] } }
                FadeInAnimation { Layout.fillWidth: true; CoreStatisticsCard { width: parent.width; cards: root.cards } }
                FadeInAnimation { Layout.fillWidth: true; MyAudioCard { width: parent.width; onOpened: root.controller.openMyAudio() } }
                // A card that draws nothing takes no place in the list, nor its gap.
                FadeInAnimation {
                    Layout.fillWidth: true
                    visible: (milestones.groups?.count ?? 0) > 0
                    MilestoneCard { id: milestones; width: parent.width; groups: root.controller?.milestoneGroups ?? []; controller: root.controller }
                }
                Text {
                    text: "数据趋势"
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: StatisticsStyle.titleText(Tokens.dark)
                }
                FadeInAnimation {
                    Layout.fillWidth: true
                    visible: sevenDays.days.length > 0
                    RecentSevenDaysChart {
                        id: sevenDays
                        width: parent.width
                        days: root.cards.sevenDays
                        onDayTapped: day => root.dayTapped(day)
                    }
                }
                FadeInAnimation {
                    Layout.fillWidth: true
                    visible: (timeSlots.slots?.count ?? 0) > 0
                    TimeSlotDistributionChart {
                        id: timeSlots
                        width: parent.width
                        slots: root.controller?.cardRows.timeSlots ?? []
                    }
                }
                FadeInAnimation {
                    Layout.fillWidth: true
                    visible: (calendar.rows?.count ?? 0) > 0
                    LearningCalendarCard { id: calendar; width: parent.width; rows: root.controller?.cardRows.calendar ?? [] }
                }
            }
        }
    }

    // The large-screen layout: at most 1200 wide (1400 on a desktop-sized window), two columns.
    Flickable {
        id: wide
        objectName: "statisticsTablet"
        readonly property real side: Screens.isDesktop ? 1200 : 0
        readonly property int maxWidth: StatisticsStyle.tabletMaxWidth(wide.side)
        readonly property int inset: StatisticsStyle.tabletInset(wide.side)
        readonly property int gap: StatisticsStyle.tabletGap(wide.side)
        // Each card keeps its own margin at the sides, as in the phone list.
        readonly property int cardMargin: StatisticsStyle.cardMargin()
        // Built the first time it shows and kept, like the phone layout.
        readonly property bool shown: root.state_ === "content" && root.large
        property bool built: false
        anchors.fill: parent
        visible: wide.shown
        contentHeight: (wideCards.count > 0 ? wideCards.itemAt(0).implicitHeight : 0) + 2 * wide.inset
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        onShownChanged: if (wide.shown) wide.built = true
        Component.onCompleted: wide.built = wide.shown

        Repeater {
            id: wideCards
            model: wide.built ? 1 : 0
            delegate: RowLayout {
                id: columns
                objectName: "tabletColumns"
                width: Math.min(wide.width, wide.maxWidth) - 2 * wide.inset
                x: (wide.width - columns.width) / 2
                y: wide.inset
                spacing: wide.gap

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    Layout.alignment: Qt.AlignTop
                    spacing: wide.gap
                    CoreStatisticsCard { Layout.fillWidth: true; Layout.leftMargin: wide.cardMargin; Layout.rightMargin: wide.cardMargin; cards: root.cards }
                    RecentSevenDaysChart {
                        Layout.fillWidth: true
                        Layout.leftMargin: wide.cardMargin
                        Layout.rightMargin: wide.cardMargin
                        days: root.cards.sevenDays
                        onDayTapped: day => root.dayTapped(day)
                    }
                    TimeSlotDistributionChart {
                        Layout.fillWidth: true
                        Layout.leftMargin: wide.cardMargin
                        Layout.rightMargin: wide.cardMargin
                        slots: root.controller?.cardRows.timeSlots ?? []
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    Layout.alignment: Qt.AlignTop
                    spacing: wide.gap
                    GoalProgressCard { Layout.fillWidth: true; Layout.leftMargin: wide.cardMargin; Layout.rightMargin: wide.cardMargin; rows: root.controller?.cardRows.goal ?? [] }
                    GrowthRateCard { Layout.fillWidth: true; Layout.leftMargin: wide.cardMargin; Layout.rightMargin: wide.cardMargin; rows: root.controller?.cardRows.growth ?? [] }
                    MasteryQualityCard { Layout.fillWidth: true; Layout.leftMargin: wide.cardMargin; Layout.rightMargin: wide.cardMargin; cards: root.cards; controller: root.controller }
                    TimeInsightCard { Layout.fillWidth: true; Layout.leftMargin: wide.cardMargin; Layout.rightMargin: wide.cardMargin; cards: root.cards; buckets: root.controller?.cardRows.buckets ?? [] }
                    TodayStatisticsCard { Layout.fillWidth: true; Layout.leftMargin: wide.cardMargin; Layout.rightMargin: wide.cardMargin; cards: root.cards; controller: root.controller }
                    AchievementCardSection { Layout.fillWidth: true; Layout.leftMargin: wide.cardMargin; Layout.rightMargin: wide.cardMargin; achievements: root.controller?.achievements ?? [] }
                    MilestoneCard { Layout.fillWidth: true; Layout.leftMargin: wide.cardMargin; Layout.rightMargin: wide.cardMargin; groups: root.controller?.milestoneGroups ?? []; controller: root.controller }
                    MyAudioCard { Layout.fillWidth: true; Layout.leftMargin: wide.cardMargin; Layout.rightMargin: wide.cardMargin; onOpened: root.controller.openMyAudio() }
                    LearningCalendarCard { Layout.fillWidth: true; Layout.leftMargin: wide.cardMargin; Layout.rightMargin: wide.cardMargin; rows: root.controller?.cardRows.calendar ?? [] }
                }
            }
        }
    }
}
