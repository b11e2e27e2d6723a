pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Mine

// The me tab ("个人中心"): the user card, the learning statistics, the feature grid and, signed in,
// the sign-out button; on large screens the statistics share a row with the quick links and the
// content is at most 900 px wide. The bar holds the check-in entry, today's share and the
// announcements. While a signed-in user's first profile loads the page is a skeleton.
AppPage {
    id: root
    objectName: "minePage"

    property MineController controller: MineHome.controller

    readonly property bool signedIn: root.controller.isLoggedIn
    readonly property bool large: Screens.isLargeScreen
    readonly property bool showsSkeleton: root.signedIn && !root.controller.hasProfile
    readonly property var profile: root.controller.profile

    title: "个人中心"
    hideBackButton: true
    // A tab: its leading box is only the person in front of the title.
    hasLeadingHandler: true
    // From its own file: the bar's loader cannot make components of this bound file.
    leading: Qt.createComponent(Qt.resolvedUrl("../widgets/MineAppBarIcon.qml"))
    appBar.objectName: "tabTitle"
    actions: [
        UnifiedAppBarButton {
            objectName: "checkInButton"
            visible: root.controller.showCheckInEntry
            // 8 px before the next action.
            implicitWidth: visible ? Tokens.actionButtonSize + Tokens.spacingSmall : 0
            icon: "event_available"
            iconFamily: "Material Icons"
            tooltip: "365天挑战"
            onPressed: root.controller.toCheckInPage()
        },
        UnifiedAppBarButton {
            objectName: "shareButton"
            visible: root.signedIn && root.controller.hasProfile
            implicitWidth: visible ? Tokens.actionButtonSize + Tokens.spacingSmall : 0
            icon: "share"
            iconFamily: "Material Icons"
            tooltip: "分享今日打卡"
            onPressed: root.controller.shareDailyCheckIn()
        },
        MessageNotificationButton {
            // Takes 4 of the bar's inner spacing: the bell ends 8 px inside the panel's edge.
            readonly property int borrowedInset: 4
            unreadCount: root.controller.totalUnreadCount
            size: 44
            onTapped: Router.to(Routes.announcement)
        }
    ]

    Connections {
        target: root.controller
        function onAgentRecruitmentRequested() { agentDialog.open() }
    }

    Item {
        id: contentArea
        anchors.fill: parent

        Flickable {
            id: flick
            objectName: "mineScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick
            clip: true

            TabletAdaptiveContainer {
                id: content
                width: flick.width
                height: column.implicitHeight
                implicitHeight: column.implicitHeight
                maxWidth: 900

                ColumnLayout {
                    id: column
                    width: parent.width
                    spacing: 0

                    Item { Layout.preferredHeight: root.large ? 10 : Tokens.spacingSmall }

                    // The placeholders while the signed-in user's first profile loads: the user
                    // card, the statistics card and the feature grid, 20 px apart.
                    LayoutRepeater {
                        model: root.showsSkeleton ? 1 : 0
                        delegate: ColumnLayout {
                            objectName: "mineSkeleton"
                            Layout.fillWidth: true
                            Layout.leftMargin: Tokens.spacingXLarge
                            Layout.rightMargin: Tokens.spacingXLarge
                            Layout.topMargin: Tokens.spacingLarge
                            spacing: 20
                            MineUserCardSkeleton {
                                objectName: "mineSkeleton_0"
                                Layout.fillWidth: true
                                isDark: Tokens.dark
                            }
                            MineStatisticsCardSkeleton {
                                objectName: "mineSkeleton_1"
                                Layout.fillWidth: true
                                isDark: Tokens.dark
                            }
                            MineFeatureGridSkeleton {
                                objectName: "mineSkeleton_2"
                                Layout.fillWidth: true
                                isDark: Tokens.dark
                            }
                        }
                    }

                    // The user card: the guest's invitation, or the profile.
                    LoginCtaCard {
                        visible: !root.signedIn
                        large: root.large
                        Layout.fillWidth: true
                        Layout.leftMargin: Tokens.spacingXLarge
                        Layout.rightMargin: Tokens.spacingXLarge
                        Layout.topMargin: Tokens.spacingLarge
                        Layout.bottomMargin: Tokens.spacingLarge
                    }
                    LayoutRepeater {
                        model: root.signedIn && root.controller.hasProfile ? 1 : 0
                        delegate: UserProfileCard {
                            Layout.fillWidth: true
                            profile: root.profile
                            backdrop: root.backdrop
                            activityStatus: root.controller.activityStatus
                            showCheckIn: root.controller.showCheckInEntry
                            onTapped: root.controller.openProfileEdit()
                        }
                    }

                    GridLayout {
                        visible: !root.showsSkeleton
                        Layout.fillWidth: true
                        Layout.leftMargin: Tokens.spacingXLarge
                        Layout.rightMargin: Tokens.spacingXLarge
                        // 14 below the user card's own margin on large screens.
                        Layout.topMargin: root.large ? 14 : 0
                        columns: root.large ? 2 : 1
                        columnSpacing: 10
                        rowSpacing: Tokens.spacingLarge

                        LearningStatisticsCard {
                            Layout.fillWidth: true
                            Layout.fillHeight: root.large
                            Layout.preferredWidth: 55
                            large: root.large
                            backdrop: root.backdrop
                            statistics: root.signedIn && root.controller.hasProfile ? root.profile : ({})
                            hasRanking: root.signedIn && root.controller.hasRanking
                            rank: root.signedIn ? root.controller.rank : 0
                            rankChange: root.signedIn ? root.controller.rankChange : undefined
                            figuresTappable: root.signedIn
                            onCardTapped: root.controller.openSignedIn(Routes.learningStatistics)
                            onDetailsTapped: root.controller.openSignedIn(Routes.learningStatistics)
                            onStreakTapped: root.controller.openSignedIn(Routes.learningStatistics)
                            onLearnedTapped: root.controller.openSignedIn(Routes.learningRecord)
                            onReviewTapped: root.controller.openSignedIn(Routes.learningRecord)
                            onRankingTapped: root.controller.openSignedIn(Routes.learningStatistics, 1)
                        }
                        QuickNavigationCard {
                            visible: root.large
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.preferredWidth: 45
                            controller: root.controller
                            backdrop: root.backdrop
                        }
                    }

                    FeatureServicesGrid {
                        visible: !root.showsSkeleton
                        Layout.fillWidth: true
                        Layout.leftMargin: Tokens.spacingXLarge
                        Layout.rightMargin: Tokens.spacingXLarge
                        // On large screens 4 below the row of the statistics and the quick links.
                        Layout.topMargin: root.large ? 4 : Tokens.spacingLarge
                        large: root.large
                        backdrop: root.backdrop
                        services: root.controller.featureServices
                        onServiceTap: serviceId => root.controller.tapFeatureTile(serviceId)
                    }

                    LogoutButton {
                        visible: root.signedIn && !root.showsSkeleton
                        Layout.fillWidth: true
                        Layout.leftMargin: Tokens.spacingXLarge
                        Layout.rightMargin: Tokens.spacingXLarge
                        Layout.topMargin: root.large ? 4 : Tokens.spacingLarge
                        onLogout: root.controller.signOut()
                    }

                    Item { Layout.preferredHeight: root.large ? 28 : 48 }
                }
            }
        }

        UnifiedSliverRefreshControl {
            objectName: "mineRefresh"
            flickable: flick
            refreshAction: () => new Promise(resolve => root.controller.refresh(resolve))
        }
    }

    // The holiday ornaments over the page's top corners, the bar's included.
    Repeater {
        model: UserProfileCardStyle.decoration === "lanterns" ? [true, false] : []
        delegate: SpringLantern {
            required property bool modelData
            isLeft: modelData
            x: modelData ? 20 : root.width - width - 20
            y: -10 - root.appBar.height
            z: 2
        }
    }
    Repeater {
        model: UserProfileCardStyle.decoration === "trees" ? [true, false] : []
        delegate: ChristmasTree {
            required property bool modelData
            isLeft: modelData
            x: modelData ? 20 : root.width - width - 20
            y: -10 - root.appBar.height
            z: 2
        }
    }

    AgentRecruitmentDialog {
        id: agentDialog
        onApply: root.controller._openCustomerService()
    }
}
