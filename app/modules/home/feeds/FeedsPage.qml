pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Home

// The first home tab: the home app bar over one scrolling column of the banner section, the
// navigation sections, the quote of the day and the latest announcements. A desktop-sized window
// takes the dashboard arrangement: the quick entries across, then the study sections beside the
// quote, the tools and the announcements.
Item {
    id: root

    required property FeedsController controller
    required property HomeSections sections

    readonly property bool desktop: Screens.isDesktop
    readonly property bool large: Screens.isLargeScreen
    readonly property real sideMargin: root.large ? Tokens.spacingHuge : Tokens.spacingXLarge
    readonly property real bottomMargin: root.large ? 120 : 100
    readonly property real bannerRatio: root.desktop ? 4.0 : (root.large ? 3.5 : 16 / 9)

    // The quote of the day, asked for again on every build: it changes with the day.
    property var todayQuote: root.controller.todayQuote()

    // The arrangement is laid out again whenever what it shows changes: the screen class, the
    // look, the banners, the greeting or the announcements.
    function rebuild() {
        root.controller.logPageBuild()
        root.todayQuote = root.controller.todayQuote()
    }
    Component.onCompleted: root.controller.logPageBuild()
    onDesktopChanged: root.rebuild()
    onLargeChanged: root.rebuild()
    readonly property bool dark: Tokens.dark
    onDarkChanged: root.rebuild()
    Connections {
        target: root.controller
        function onBannersChanged() { root.rebuild() }
        function onWelcomeDataChanged() { root.rebuild() }
        function onAnnouncementsChanged() { root.rebuild() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        HomeAppBar {
            objectName: "feedsAppBar"
            Layout.fillWidth: true
            barStyle: "home"
            title: "Zorkamo"
            hideBackButton: true
            onLogoTap: root.controller.handleLogoTap()
            onAvatarTap: root.controller.openMeTab()
        }

        Flickable {
            id: feed
            objectName: "feed"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: container.height + root.bottomMargin
            boundsBehavior: Flickable.DragAndOvershootBounds

            TabletAdaptiveContainer {
                id: container
                width: feed.width
                height: column.implicitHeight + Tokens.spacingSmall
                maxWidth: Tokens.contentWidthWide

                ColumnLayout {
                    id: column
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.topMargin: Tokens.spacingSmall
                    anchors.leftMargin: root.sideMargin
                    anchors.rightMargin: root.sideMargin
                    spacing: Tokens.spacingHuge

                    HomeBannerSection {
                        objectName: "bannerSection"
                        Layout.fillWidth: true
                        controller: root.controller
                        aspectRatio: root.bannerRatio
                    }

                    // Phones and tablets: one column. Only the arrangement in use is made.
                    LayoutRepeater {
                        model: root.desktop ? 0 : 1
                        delegate: ColumnLayout {
                            objectName: "phoneArrangement"
                            Layout.fillWidth: true
                            spacing: Tokens.spacingHuge
                            HomeFunctionArea {
                                objectName: "phoneSections"
                                Layout.fillWidth: true
                                sections: root.sections
                            }
                            DailyInspirationCard {
                                objectName: "phoneQuote"
                                Layout.fillWidth: true
                                controller: root.controller
                                quote: root.todayQuote
                            }
                            BottomAnnouncementList {
                                objectName: "phoneAnnouncements"
                                visible: root.controller.hasAnnouncements
                                Layout.fillWidth: true
                                controller: root.controller
                            }
                        }
                    }

                    // Desktop: the quick entries across, then five parts beside three.
                    LayoutRepeater {
                        model: root.desktop ? 1 : 0
                        delegate: ColumnLayout {
                            objectName: "desktopArrangement"
                            Layout.fillWidth: true
                            spacing: Tokens.spacingHuge
                            HomeFunctionArea {
                                objectName: "desktopQuickEntries"
                                Layout.fillWidth: true
                                sections: root.sections
                                parts: ["quick"]
                            }
                            RowLayout {
                                objectName: "dashboard"
                                Layout.fillWidth: true
                                spacing: Tokens.spacingHuge
                                HomeFunctionArea {
                                    objectName: "desktopStudy"
                                    Layout.preferredWidth: 5
                                    Layout.fillWidth: true
                                    Layout.alignment: Qt.AlignTop
                                    sections: root.sections
                                    parts: ["study", "features"]
                                }
                                ColumnLayout {
                                    Layout.preferredWidth: 3
                                    Layout.fillWidth: true
                                    Layout.alignment: Qt.AlignTop
                                    spacing: Tokens.spacingHuge
                                    DailyInspirationCard {
                                        objectName: "desktopQuote"
                                        Layout.fillWidth: true
                                        controller: root.controller
                                        quote: root.todayQuote
                                    }
                                    HomeFunctionArea {
                                        objectName: "desktopTools"
                                        Layout.fillWidth: true
                                        sections: root.sections
                                        parts: ["tools"]
                                    }
                                    BottomAnnouncementList {
                                        objectName: "desktopAnnouncements"
                                        visible: root.controller.hasAnnouncements
                                        Layout.fillWidth: true
                                        controller: root.controller
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
