pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.VocabularyStore

// Quick review: one word a page in a horizontal pager over the word list's controller, with the
// position badge and the display settings in the app bar.
AppPage {
    id: root
    objectName: "quickReviewPage"
    title: "快速刷词"
    // On a narrow phone at a large text size the badge and the settings button move to a line
    // under the bar rather than cut the title.
    appBar.wrapActions: true
    hasLeadingHandler: root.controller !== null
    onBackPressed: pageState.leave(true)
    actions: [
        AppBarPill {
            objectName: "progressBadge"
            visible: root.controller !== null
            AppIcon {
                name: "swipe"
                size: Tokens.fontSizeBody
                color: Tokens.primary
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            }
            Text {
                objectName: "progressPosition"
                text: String(pageState.position)
                font.pixelSize: Tokens.fontSizeBody
                font.bold: true
                font.family: Tokens.fontFamily
                color: Tokens.primary
            }
            Text {
                objectName: "progressTotal"
                text: "/" + pageState.total
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        },
        UnifiedAppBarButton {
            objectName: "settingsButton"
            visible: root.controller !== null
            icon: "tune"
            iconFamily: "Material Icons"
            tooltip: "显示设置"
            onPressed: settingsDrawer.openFor(root.controller)
        }
    ]

    // Handed over by the route; none when no word list is open.
    property WordbookWordsController controller: null
    property RouteContext route: null

    QuickReviewPageState {
        id: pageState
        controller: root.controller
    }

    // The opening work (preloading from the word shown, its delayed playback) waits for the
    // page's first frame.
    Connections {
        id: firstFrame
        property bool pending: true
        target: root.Window.window
        enabled: firstFrame.pending
        function onFrameSwapped() {
            firstFrame.pending = false
            pageState.start()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: body
            objectName: "quickReviewBody"
            Layout.fillWidth: true
            Layout.fillHeight: true

            // One of the three views; the pager is made anew when it comes back, at the
            // controller's index.
            Repeater {
                model: root.controller === null ? 1 : 0
                delegate: unregisteredView
            }
            Repeater {
                model: root.controller !== null && !pageState.showPager ? 1 : 0
                delegate: errorView
            }
            Repeater {
                model: root.controller !== null && pageState.showPager ? 1 : 0
                delegate: pager
            }
        }
    }

    QuickReviewSettingsDrawer {
        id: settingsDrawer
    }

    Component {
        id: unregisteredView
        Item {
            objectName: "unregisteredView"
            width: body.width
            height: body.height
            ColumnLayout {
                anchors.centerIn: parent
                spacing: Tokens.spacingMedium
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "error_outline"
                    size: Tokens.stateGlyphMedium
                    color: Tokens.materialError
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "无法加载快速刷词"
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "请返回重试"
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
            }
        }
    }

    Component {
        id: errorView
        Item {
            objectName: "errorView"
            width: body.width
            height: body.height
            ColumnLayout {
                anchors.centerIn: parent
                spacing: Tokens.spacingMedium
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "error_outline"
                    size: Tokens.stateGlyphMedium
                    color: Tokens.materialError
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "无法加载单词详情"
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "单词数量: " + (root.controller ? root.controller.wordCount : 0)
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: Tokens.spacingMedium
                    spacing: Tokens.spacingMedium
                    QuickReviewActionButton {
                        objectName: "reloadButton"
                        text: "重新加载"
                        filled: true
                        onClicked: pageState.reload()
                    }
                    QuickReviewActionButton {
                        objectName: "errorBackButton"
                        text: "返回"
                        filled: false
                        onClicked: pageState.leave(false)
                    }
                }
            }
        }
    }

    Component {
        id: pager
        ListView {
            id: list
            objectName: "quickReviewPager"
            width: body.width
            height: body.height
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: Tokens.durationShort
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            cacheBuffer: 0
            model: pageState.pages

            property bool ready: false
            Component.onCompleted: {
                if (root.controller) {
                    list.currentIndex = root.controller.currentQuickReviewIndex;
                    list.positionViewAtIndex(list.currentIndex, ListView.Beginning);
                }
                list.ready = true;
            }
            onCurrentIndexChanged: {
                if (list.ready && list.currentIndex >= 0)
                    pageState.pageChanged(list.currentIndex);
            }

            delegate: Item {
                id: page
                required property int index
                required property string wordId
                required property string word
                required property string translation
                required property string pronunciation
                required property string partOfSpeech
                required property string examples
                required property string exampleTranslation
                required property string description
                required property var tags
                required property bool isRussian
                required property bool isLoader

                objectName: "quickReviewWordPage"
                width: list.width
                height: list.height

                // The kit's ring: the style's busy indicator is a dark speck, lost on the dark page.
                ProgressRing {
                    objectName: "loaderPage"
                    anchors.centerIn: parent
                    width: Tokens.controlSize
                    height: Tokens.controlSize
                    strokeWidth: 3
                    visible: page.isLoader
                }

                Flickable {
                    id: scroller
                    anchors.fill: parent
                    visible: !page.isLoader
                    contentWidth: width
                    contentHeight: column.implicitHeight + 2 * Tokens.spacingLarge + 80
                    boundsBehavior: Flickable.DragAndOvershootBounds
                    flickableDirection: Flickable.VerticalFlick
                    clip: true

                    ColumnLayout {
                        id: column
                        readonly property real maxWidth: Tokens.contentWidthMedium
                        x: Math.max(Tokens.spacingLarge, (scroller.width - column.width) / 2)
                        y: Tokens.spacingLarge
                        width: Math.min(scroller.width - 2 * Tokens.spacingLarge, column.maxWidth)
                        spacing: Tokens.spacingLarge

                        QuickReviewHeroCard {
                            Layout.fillWidth: true
                            controller: root.controller
                            wordId: page.wordId
                            word: page.word
                            pronunciation: page.pronunciation
                            isRussian: page.isRussian
                        }
                        QuickReviewTranslationSection {
                            Layout.fillWidth: true
                            controller: root.controller
                            translation: page.translation
                            partOfSpeech: page.partOfSpeech
                            description: page.description
                            tags: page.tags
                        }
                        QuickReviewExampleSection {
                            visible: page.examples.length > 0
                            Layout.fillWidth: true
                            controller: root.controller
                            examples: page.examples
                            exampleTranslation: page.exampleTranslation
                        }
                        QuickReviewCommunityPronunciationSection {
                            Layout.fillWidth: true
                            wordId: page.wordId
                            word: page.word
                            // Built only while its page is the one shown, so a swipe through
                            // the review starts no request per passing word.
                            active: list.currentIndex === page.index
                        }
                        LayoutRepeater {
                            model: page.isRussian ? 1 : 0
                            delegate: QuickReviewGrammarSection {
                                Layout.fillWidth: true
                                word: page.word
                                partOfSpeech: page.partOfSpeech
                            }
                        }
                    }
                }
            }
        }
    }
}
