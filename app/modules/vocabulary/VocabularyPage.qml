pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The word-book tab of the home shell: the app bar with add, settings and refresh, the four
// learning-mode tabs and, below them, the view the controller's state calls for; the deletion
// dialog; and, once on the phone layout, the first-visit guide.
AppPage {
    id: root
    objectName: "vocabularyPage"
    appBar.objectName: "tabTitle"
    title: "我的词书"
    hasLeadingHandler: true
    // From its own file: the bar's loader cannot make components of this bound file.
    // Owned by the page: a component of nobody's is collected, and the bar loses its icon.
    leading: Qt.createComponent(Qt.resolvedUrl("widgets/AppBarBookIcon.qml"), Component.PreferSynchronous, root)
    actions: [
        UnifiedAppBarButton {
            id: addButton
            objectName: "addBookButton"
            implicitWidth: 36
            icon: "add"
            iconFamily: "Material Icons"
            onPressed: root.openAdd()
        },
        Item { implicitWidth: 8; implicitHeight: 36 },
        UnifiedAppBarButton {
            id: settingsButton
            objectName: "settingsButton"
            implicitWidth: 36
            icon: "settings"
            iconFamily: "Material Icons"
            tooltip: "学习设置"
            onPressed: Router.to(Routes.studySettings)
        },
        Item { implicitWidth: 8; implicitHeight: 36 },
        UnifiedAppBarButton {
            objectName: "refreshButton"
            icon: "refresh"
            iconFamily: "Material Icons"
            tooltip: "刷新数据"
            isLoading: root.controller.isLoading
            onPressed: root.controller.refresh()
        }
    ]

    property VocabularyController controller: VocabularyHome.controller
    property bool showGuide: false
    // Each mode view's scroll position, by its key.
    property var scrollPositions: ({})

    readonly property string contentView: VocabularyPageRules.contentView(
        root.controller.isLoading, root.controller.isPreviewLoading, root.controller.isLoggedIn,
        root.controller.hasNetworkError, root.controller.bookCount === 0, root.controller.currentMode)
    readonly property bool showsModeView: VocabularyPageRules.isModeView(root.contentView)
    readonly property int tabBarMaxWidth: Screens.isLargeScreen
        ? VocabularyPageRules.maxContentWidth(Screens.isDesktop, true) : -1

    function showDeleteConfirmDialog(wordbookId, title) {
        deleteDialog.wordbookId = wordbookId
        deleteDialog.title = title
        deleteDialog.open()
    }

    function openAdd() {
        Router.to(root.controller.isLoggedIn ? Routes.vocabularyStore : Routes.login)
    }

    // The guide: after the first frame, on the phone layout only and until it has been completed,
    // 500 ms later while the page is still on screen.
    function checkAndShowGuide() {
        if (!VocabularyPageRules.shouldShowGuide(Screens.isPhone, VocabularyPageRules.guideCompleted()))
            return
        delay.after(VocabularyPageRules.guideDelayMs, () => {
            if (root.visible)
                root.showGuide = true
        })
    }

    VocabularyDelay { id: delay }

    Connections {
        id: firstFrame
        property bool pending: true
        target: root.Window.window
        enabled: firstFrame.pending
        function onFrameSwapped() {
            firstFrame.pending = false
            root.checkAndShowGuide()
        }
    }
    VocabularyPageObserver {}
    Connections {
        target: root.controller
        function onBookRemovalFinished(wordbookId, removed) {
            if (removed && deleteDialog.opened && deleteDialog.wordbookId === wordbookId)
                deleteDialog.close()
        }
    }

    Item {
        id: body
        anchors.fill: parent

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                id: tabBox
                objectName: "learningModeTabsBox"
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: root.tabBarMaxWidth < 0
                Layout.preferredWidth: root.tabBarMaxWidth < 0 ? -1 : Math.min(body.width - 2 * Tokens.spacingLarge, root.tabBarMaxWidth)
                Layout.leftMargin: root.tabBarMaxWidth < 0 ? Tokens.spacingLarge : 0
                Layout.rightMargin: Layout.leftMargin
                implicitHeight: modeTabs.implicitHeight

                LearningModeTabs {
                    id: modeTabs
                    objectName: "learningModeTabs"
                    anchors.fill: parent
                    currentMode: root.controller.currentMode
                    tabKeys: ["modeTab_0", "modeTab_1", "modeTab_2", "modeTab_3"]
                    onModeSelected: mode => root.controller.switchLearningModeAt(mode)
                }
            }

            Item {
                id: content
                objectName: "vocabularyContent"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: Tokens.spacingSmall

                PageLoading {
                    objectName: "loadingView"
                    visible: root.contentView === "loading"
                    message: "加载中..."
                }
                VocabularyUnloginView {
                    objectName: "unloginView"
                    anchors.fill: parent
                    visible: root.contentView === "signedOut"
                }
                VocabularyNetworkErrorView {
                    objectName: "networkErrorView"
                    anchors.fill: parent
                    visible: root.contentView === "networkError"
                    message: root.controller.networkErrorMessage
                    onRetry: root.controller.refresh()
                }
                VocabularyEmptyView {
                    objectName: "emptyView"
                    anchors.fill: parent
                    visible: root.contentView === "empty"
                }
                VocabularyModeView {
                    id: modeView
                    objectName: "modeView_" + root.contentView
                    anchors.fill: parent
                    visible: root.showsModeView
                    controller: root.controller
                    modeIndex: root.controller.currentMode
                    scrollPositions: root.scrollPositions
                    onDeleteRequested: (wordbookId, title) => root.showDeleteConfirmDialog(wordbookId, title)
                }
            }
        }
    }

    // The guide, made afresh each time it is shown, over the whole page with its bar.
    Item {
        parent: root
        anchors.fill: parent
        z: 10
        visible: root.showGuide
    Repeater {
        model: root.showGuide ? 1 : 0
        delegate: VocabularyGuideOverlay {
                width: root.width
                height: root.height
                // The bar and the content, as one picture under the tip.
                backdrop: root.contentArea.parent
                tabBarTarget: tabBox
                modeTabTargets: [modeTabs.tabItem(0), modeTabs.tabItem(1), modeTabs.tabItem(2), modeTabs.tabItem(3)]
                bookCardTarget: modeView.visible ? modeView.firstBookCard : null
                addButtonTarget: addButton
                settingsButtonTarget: settingsButton
                onCompleted: root.showGuide = false
        }
    }
    }

    // The deletion dialog; its buttons do nothing while a deletion runs.
    Popup {
        id: deleteDialog
        objectName: "deleteDialog"
        property string wordbookId: ""
        property string title: ""
        readonly property bool deleting: root.controller.isDeleting

        parent: Overlay.overlay
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        dim: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        anchors.centerIn: parent
        width: Math.min(360, root.width - 48)
        padding: Tokens.spacingXLarge
        background: Rectangle {
            radius: Tokens.radiusXLarge
            color: Tokens.card
        }

        contentItem: ColumnLayout {
            spacing: Tokens.spacingLarge
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 64
                height: 64
                radius: height / 2
                color: Tokens.alpha(Tokens.materialError, 0.12)
                VocabularyIcon {
                    anchors.centerIn: parent
                    name: "delete"
                    size: 32
                    color: Tokens.materialError
                }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "删除词书"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                color: Tokens.text
            }
            Text {
                objectName: "deleteQuestion"
                Layout.fillWidth: true
                text: VocabularyPageRules.deleteQuestion(deleteDialog.title)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                color: Tokens.text
            }
            Text {
                Layout.fillWidth: true
                text: "删除后无法恢复，并且会清空所有学习数据"
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.materialError
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                VocabularyButton {
                    objectName: "deleteCancelButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "取消"
                    outlined: true
                    tone: Tokens.materialNeutralDeep
                    opacity: deleteDialog.deleting ? 0.5 : 1
                    onClicked: {
                        if (!deleteDialog.deleting)
                            deleteDialog.close()
                    }
                }
                VocabularyButton {
                    objectName: "deleteConfirmButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: VocabularyPageRules.deleteButtonText(deleteDialog.deleting)
                    tone: Tokens.materialError
                    opacity: deleteDialog.deleting ? 0.6 : 1
                    onClicked: {
                        if (deleteDialog.deleting)
                            return
                        VocabularyPageRules.logDeleteConfirmed(deleteDialog.wordbookId)
                        root.controller.removeBook(deleteDialog.wordbookId)
                    }
                }
            }
        }
    }
}
