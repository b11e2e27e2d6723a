pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Dictionary
import Zorkamo.WordLookup

// The quick look-up sheet: 75 % of the window over a dimmed page. Its content follows the
// dictionary controller it drives (see WordQueryBottomSheetState.contentKind); with a web
// dictionary switched on, a tab bar offers it beside the own entry.
SheetScaffold {
    id: root
    objectName: "wordQueryBottomSheet"

    readonly property WordQueryBottomSheetState query: root.sheetState as WordQueryBottomSheetState
    readonly property DictionaryController controller: root.query ? root.query.controller : null

    heightRatio: 0.75
    // The tab bar, when there is one, takes a drag down as the handle does (its tabs keep their taps).
    headerHeight: tabBar.visible ? tabBar.height : 0

    component StateMessage: ColumnLayout {
        id: message
        property string icon: "search"
        property bool crossed: false
        property string title
        property string subtitle
        spacing: Tokens.spacingSmall
        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 64
            implicitHeight: 64
            // The crossed-out search symbol for "nothing found", the plain one otherwise.
            AppIcon {
                objectName: "stateIcon"
                anchors.centerIn: parent
                name: message.crossed ? "search_off" : message.icon
                size: Tokens.stateGlyphSmall
                color: Tokens.secondaryText
                opacity: 0.5
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: message.title
            font.pixelSize: Tokens.fontSizeMedium
            font.weight: Font.DemiBold
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: message.subtitle
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
    }

    component Searching: LoadingAnimation {
        objectName: "sheetSearching"
        size: 2
        message: "正在查询单词（不常见单词较慢）..."
    }

    // Every view of the content area exists once; the content rule picks the one shown. The web
    // view is made only while its tab is shown.
    readonly property string kind: root.query ? root.query.contentKind : "initializing"
    readonly property bool tabbed: root.kind === "tabs"
    readonly property string tabKind: root.query ? root.query.tabContentKind : "noResult"
    // What the area under the tab bar (or the whole area without one) shows.
    readonly property string shownKind: root.tabbed ? (root.tabKind === "web" ? "web" : root.tabKind) : root.kind

    ColumnLayout {
        anchors.fill: parent
        spacing: Tokens.spacingSmall

        RowLayout {
            id: tabBar
            objectName: "sheetTabBar"
            visible: root.tabbed
            Layout.fillWidth: true
            Layout.leftMargin: Tokens.spacingLarge
            Layout.rightMargin: Tokens.spacingLarge
            spacing: Tokens.spacingSmall
            LayoutRepeater {
                model: root.query ? root.query.tabs : []
                delegate: Rectangle {
                    id: tab
                    required property int index
                    required property string label
                    readonly property bool selected: tab.index === root.query.selectedTabIndex
                    objectName: "sheetTab" + tab.index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 36
                    radius: Tokens.radiusMedium
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: tab.selected ? Tokens.primary : "transparent"
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort; easing.type: Easing.InOutQuad } }
                        }
                        GradientStop {
                            position: 1
                            color: tab.selected ? Qt.lighter(Tokens.primary, 1.3) : "transparent"
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort; easing.type: Easing.InOutQuad } }
                        }
                    }
                    Text {
                        anchors.centerIn: parent
                        // Three tabs on a narrow phone at a larger text size: a label too wide for
                        // its button gives back the enlargement instead of running past it.
                        width: tab.width - 2 * Tokens.spacingTiny
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Tokens.fontSizeSmall
                        textFormat: Text.PlainText
                        text: tab.label
                        font.pixelSize: Tokens.fontSizeSmall
                        font.weight: tab.selected ? Font.DemiBold : Font.Normal
                        font.family: Tokens.fontFamily
                        color: tab.selected ? "white" : "grey"
                    }
                    TapHandler {
                        onTapped: root.query.selectTab(tab.index)
                    }
                }
            }
        }

        Item {
            id: area
            Layout.fillWidth: true
            Layout.fillHeight: true

            LoadingAnimation {
                anchors.centerIn: parent
                visible: root.shownKind === "initializing"
                size: 2
                message: "正在初始化..."
            }
            SearchResultsListWidget {
                anchors.fill: parent
                visible: root.shownKind === "searchResults"
                hits: root.controller ? root.controller.searchResults : []
                query: root.controller ? root.controller.searchQuery : ""
                onHitChosen: index => root.query.selectSearchResultAt(index)
            }
            Searching {
                anchors.centerIn: parent
                visible: root.shownKind === "searching"
            }
            DictionaryResultView {
                id: entryView
                objectName: "wordQueryEntry"
                // The room around the cards lies outside the scrolling view: a drag down that
                // starts at the entry's top, beside it or under it moves the sheet.
                anchors.fill: parent
                anchors.margins: entryView.gap
                inset: 0
                visible: root.shownKind === "entry"
                controller: root.controller
                lookUpTappedWords: false
                ignoreTogglingFavorite: true
                onWordTapped: word => root.query._onWordTap(word)
                onReportRequested: feedback => root.query.reportError(feedback)
            }
            StateMessage {
                objectName: "sheetInitial"
                anchors.centerIn: parent
                visible: root.shownKind === "initial"
                title: "点击单词进行查询"
                subtitle: "支持俄语单词和中文翻译查询"
            }
            ColumnLayout {
                id: querying
                objectName: "sheetQuerying"
                anchors.centerIn: parent
                // A long word or a phrase breaks into lines inside the sheet.
                width: Math.min(parent.width - 2 * Tokens.spacingLarge, 360)
                visible: root.shownKind === "querying"
                spacing: Tokens.spacingMedium
                Searching {
                    Layout.alignment: Qt.AlignHCenter
                    // No wider than the column: at a large text size its message wraps inside it.
                    Layout.maximumWidth: querying.width
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "正在查询: " + (root.query ? root.query.word : "")
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "请稍候..."
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
            }
            // Centred while it fits; on a short window it scrolls under the handle, shown from its top.
            Flickable {
                id: noResultScroller
                objectName: "sheetNoResultScroller"
                anchors.fill: parent
                visible: root.shownKind === "noResult"
                contentWidth: width
                contentHeight: Math.max(height, noResultView.implicitHeight + 2 * Tokens.spacingLarge)
                interactive: noResultScroller.contentHeight > noResultScroller.height + 0.5
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                ColumnLayout {
                    id: noResultView
                    x: (noResultScroller.width - width) / 2
                    y: (noResultScroller.contentHeight - height) / 2
                    width: Math.min(noResultScroller.width - 2 * Tokens.spacingLarge, 360)
                    height: implicitHeight
                    spacing: Tokens.spacingMedium
                    StateMessage {
                        objectName: "sheetNoResult"
                        Layout.alignment: Qt.AlignHCenter
                        crossed: true
                        title: "未找到相关结果"
                        subtitle: "请尝试其他查询词"
                    }
                    // The word the dictionary lacks, and its dictionary form when the analysis knows it.
                    Text {
                        objectName: "sheetNotFoundWord"
                        Layout.fillWidth: true
                        visible: root.query !== null && root.query.notFoundWord.length > 0
                        text: root.query ? "词典中没有收录 " + root.query.notFoundWord : ""
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                        color: Tokens.text
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }
                    DialogActionButton {
                        objectName: "sheetLemmaButton"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: Math.min(parent.width, 240)
                        visible: root.query !== null && root.query.lemma.length > 0
                        label: root.query ? "查询原形 " + root.query.lemma : ""
                        dark: Tokens.dark
                        primary: true
                        onTapped: root.query.lookUpLemma()
                    }
                }
            }
            Loader {
                id: web
                anchors.fill: parent
                active: root.shownKind === "web"
                source: "WordQueryWebTab.qml"
                onLoaded: web.item["url"] = Qt.binding(() => root.query ? root.query.tabUrl : "")
            }
        }
    }
}
