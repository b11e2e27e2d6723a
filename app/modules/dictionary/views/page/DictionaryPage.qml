pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Dictionary
import Zorkamo.WordWidgets

// The dictionary: the app bar with the look-up navigation, the search field with its suggestion
// list, and the content the controller's state calls for (welcome, loading, no result, the entry,
// or an outside web dictionary in its source tab). Phones and portrait tablets get the narrow
// layout with a tab bar; large screens the wide one with a source switcher beside the field.
AppPage {
    id: root
    objectName: "dictionaryPage"

    property DictionaryController controller: DictionaryHome.controller
    property RouteContext route: null

    // Out of sight (another home tab chosen) the page opens nothing over what is shown instead.
    onVisibleChanged: {
        if (!root.visible)
            root.controller.pageHidden()
    }

    readonly property bool largeScreen: Screens.isLargeScreen
    readonly property bool qianyiXTab: root.controller.isQianyiXTabEnabled
    readonly property bool bkrsTab: root.controller.isBkrsTabEnabled
    readonly property string contentView: DictionaryPageRules.contentView(root.largeScreen,
        root.controller.showingSearchSuggestions, root.controller.showWelcome, root.qianyiXTab, root.bkrsTab,
        root.controller.isSearching, root.controller.hasDictionaryData, root.controller.selectedTabIndex)
    readonly property bool tabBarShown: DictionaryPageRules.showsTabBar(root.largeScreen,
        root.controller.showingSearchSuggestions, root.controller.showWelcome, root.qianyiXTab, root.bkrsTab,
        root.controller.isSearching, root.controller.hasDictionaryData)
    readonly property bool switcherShown: root.largeScreen && (root.qianyiXTab || root.bkrsTab)
    readonly property var sourceTabs: DictionaryPageRules.sourceTabs(root.qianyiXTab, root.bkrsTab, root.largeScreen)
    readonly property bool webContent: root.contentView === "qianyiX" || root.contentView === "bkrs"
    // A word or example still being spoken ends with the page.
    Component.onDestruction: ResultPronunciation.stopSpeaking()

    // After each frame, the word the route carries is looked up (once per word).
    Connections {
        target: root.Window.window
        enabled: root.visible
        function onFrameSwapped() {
            root.controller._triggerAutoSearchFromRoute()
        }
    }

    appBar.objectName: "tabTitle"
    title: "俄语词典"
    // From its own file: the bar's loader cannot make components of this bound file.
    // Owned by the page: a component of nobody's is collected, and the bar loses its icon.
    leading: Qt.createComponent(Qt.resolvedUrl("DictionaryAppBarIcon.qml"), Component.PreferSynchronous, root)
    actions: [
        UnifiedAppBarButton {
            objectName: "previousQueryButton"
            visible: root.controller.canGoBack
            icon: "arrow_back"
            iconFamily: "Material Icons"
            tooltip: "上一个查询"
            onPressed: root.controller.goBackToPreviousQuery()
        },
        UnifiedAppBarButton {
            objectName: "nextQueryButton"
            visible: root.controller.canGoForward
            icon: "arrow_forward"
            iconFamily: "Material Icons"
            tooltip: "下一个查询"
            onPressed: root.controller.goForwardToNextQuery()
        },
        UnifiedAppBarButton {
            objectName: "historyButton"
            icon: "history"
            iconFamily: "Material Icons"
            tooltip: "查询历史"
            onPressed: DictionaryPageNavigator.openHistory(root.controller)
        },
        UnifiedAppBarButton {
            objectName: "helpButton"
            icon: "info"
            iconFamily: "Material Icons"
            tooltip: "帮助信息"
            onPressed: DictionaryPageNavigator.openHelp()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The search section; on a large screen a band with the source switcher at its end.
        Item {
            objectName: "searchSection"
            Layout.fillWidth: true
            Layout.preferredHeight: searchBar.implicitHeight
            z: 10

            RowLayout {
                anchors.fill: parent
                anchors.rightMargin: root.switcherShown ? Tokens.spacingXLarge : 0
                spacing: 0
                SearchBarWidget {
                    id: searchBar
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    controller: root.controller
                }
                DictionarySourceSwitcher {
                    objectName: "sourceSwitcher"
                    visible: root.switcherShown
                    Layout.alignment: Qt.AlignVCenter
                    tabs: root.sourceTabs
                    selectedIndex: root.controller.selectedTabIndex
                    onTabSelected: index => root.controller.switchTab(index)
                }
            }
            Rectangle {
                visible: root.largeScreen
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Tokens.dark ? Tokens.alpha("white", 0.08) : Tokens.alpha(Tokens.materialNeutral, 0.2)
            }
        }

        DictionaryTabBar {
            objectName: "sourceTabBar"
            visible: root.tabBarShown
            Layout.fillWidth: true
            Layout.leftMargin: Tokens.spacingXLarge
            Layout.rightMargin: Tokens.spacingXLarge
            Layout.bottomMargin: Tokens.spacingSmall
            tabs: root.sourceTabs
            selectedIndex: root.controller.selectedTabIndex
            onTabSelected: index => root.controller.switchTab(index)
        }

        // The content area.
        Item {
            id: content
            objectName: "contentArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            enabled: root.contentView !== "empty"

            DictionaryWelcomeView {
                objectName: "welcomeView"
                anchors.fill: parent
                visible: root.contentView === "welcome"
                tip: root.controller.currentDailyTip
            }

            SearchLoadingWidget {
                objectName: "loadingView"
                visible: root.contentView === "loading"
                anchors.centerIn: parent
                width: 220
                horizontalPadding: Tokens.spacingLarge
                verticalPadding: 14
                message: "正在查询..."
            }

            DictionaryNoResultView {
                objectName: "noResultView"
                anchors.fill: parent
                visible: root.contentView === "noResult"
                onRetry: root.controller.search()
            }

            DictionaryResultView {
                objectName: "entryView"
                anchors.fill: parent
                visible: root.contentView === "entry"
                controller: root.controller
                onReportRequested: feedback => WordQueryOpener.report(feedback)
            }

            Repeater {
                model: root.webContent ? 1 : 0
                delegate: QianyiXWebViewWidget {
                    objectName: "webTab"
                    anchors.fill: parent
                    url: root.contentView === "qianyiX" ? root.controller.qianyiXUrl : root.controller.bkrsUrl
                }
            }
        }
    }
}
