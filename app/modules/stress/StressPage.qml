pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Stress

// The stress page: a word or a sentence in, one card per word out with its stressed form, and a
// second tab with the reference site's search page. Past queries are at hand in a side card on
// large screens and in a bottom sheet everywhere. Every decision is the controller's.
AppPage {
    id: root

    required property StressController controller
    required property RouteContext route

    readonly property bool largeScreen: Screens.isLargeScreen
    // The reference tab is made the first time it is chosen and kept, so it reloads only when its
    // address changes.
    property bool webTabMade: false

    component SectionHeading: Text {
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeTitle
        font.weight: Font.Bold
        font.family: Tokens.fontFamily
    }

    component StressTabButton: Item {
        id: tab
        required property int index
        required property string label
        required property string glyph
        readonly property bool selected: root.controller.selectedTabIndex === tab.index
        objectName: "stressTab_" + tab.index
        Layout.fillWidth: true
        Layout.fillHeight: true

        Rectangle {
            anchors.fill: parent
            radius: Tokens.radiusMedium
            color: "white"
            opacity: tab.selected ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Tokens.durationMedium } }
        }
        Row {
            id: tabFace
            anchors.centerIn: parent
            spacing: Tokens.spacingTiny
            // What the label may take of the tab beside its symbol: on a narrow phone at a large
            // text size the label is set smaller rather than running past the tab into its neighbour.
            readonly property real labelRoom: tab.width - 2 * Tokens.spacingSmall - tabGlyph.width - tabFace.spacing
            AppIcon {
                id: tabGlyph
                anchors.verticalCenter: parent.verticalCenter
                name: tab.glyph
                size: Tokens.fontSizeMedium + 2
                color: tab.selected ? Tokens.primary : Tokens.secondaryText
                Behavior on color { ColorAnimation { duration: Tokens.durationMedium } }
            }
            Text {
                objectName: "tabLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, Math.max(0, tabFace.labelRoom))
                fontSizeMode: implicitWidth > tabFace.labelRoom ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: Tokens.fontSizeCaption
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                text: tab.label
                color: tab.selected ? Tokens.primary : Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeSmall
                font.weight: tab.selected ? Font.DemiBold : Font.Normal
                font.family: Tokens.fontFamily
                Behavior on color { ColorAnimation { duration: Tokens.durationMedium } }
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.controller.switchTab(tab.index)
        }
    }

    Connections {
        target: root.controller
        function onSelectedTabIndexChanged() {
            if (root.controller.selectedTabIndex === 1)
                root.webTabMade = true
        }
    }

    appBar.objectName: "appBar"
    title: "重音大师"
    hasLeadingHandler: true
    onBackPressed: Router.back()
    actions: [
        UnifiedAppBarButton {
            objectName: "historyButton"
            icon: "history"
            iconFamily: "Material Icons"
            tooltip: "查询历史"
            onPressed: historySheet.open()
        }
    ]

    // A window too short for the field and the results' own room (a phone held sideways, a low
    // window) scrolls the page as one; one that holds them does not move.
    Flickable {
        id: bodyScroll
        objectName: "bodyScroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: Math.max(height, body.implicitHeight + 2 * Tokens.spacingLarge)
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        GridLayout {
            id: body
            objectName: "body"
            readonly property real gap: Tokens.spacingHuge
            readonly property real inner: body.width - body.gap
            width: Math.min(bodyScroll.width - 2 * (root.largeScreen ? Tokens.spacingHuge : Tokens.spacingLarge),
                            Tokens.contentWidthWide)
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.topMargin: Tokens.spacingLarge
            anchors.bottomMargin: Tokens.spacingLarge
            columns: root.largeScreen ? 2 : 1
            columnSpacing: body.gap
            rowSpacing: Tokens.spacingLarge

            ColumnLayout {
                id: sideColumn
                Layout.row: 0
                Layout.column: 0
                Layout.fillWidth: !root.largeScreen
                Layout.preferredWidth: root.largeScreen ? body.inner * 2 / 5 : -1
                Layout.fillHeight: root.largeScreen
                Layout.alignment: Qt.AlignTop
                spacing: Tokens.spacingLarge

                OptimizedFrostedGlass {
                    objectName: "inputSection"
                    Layout.fillWidth: true
                    implicitHeight: inputColumn.implicitHeight + 2 * Tokens.spacingLarge
                    padding: Tokens.spacingLarge

                    ColumnLayout {
                        id: inputColumn
                        width: parent.width
                        spacing: Tokens.spacingMedium

                        Row {
                            spacing: Tokens.spacingSmall
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "auto_fix_high"
                                color: Tokens.primary
                                size: Tokens.fontSizeTitle
                            }
                            SectionHeading {
                                text: "智能识别"
                            }
                        }
                        UnifiedSearchBar {
                            id: searchBar
                            objectName: "searchBar"
                            Layout.fillWidth: true
                            barHeight: 64
                            initialText: root.controller.queryText
                            hintText: "输入俄语单词或句子..."
                            showSearchButton: false
                            showRefreshButton: false
                            onChanged: text => root.controller.setInputText(text)
                            onSubmitted: root.controller.query()
                            onClear: root.controller.setInputText("")
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Tokens.spacingMedium
                            Rectangle {
                                objectName: "queryButton"
                                Layout.fillWidth: true
                                implicitHeight: 54
                                radius: Tokens.radiusMedium
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: Tokens.primary }
                                    GradientStop { position: 1; color: Tokens.secondary }
                                }
                                Row {
                                    anchors.centerIn: parent
                                    spacing: Tokens.spacingSmall
                                    AppIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: "spellcheck"
                                        size: Tokens.fontSizeMedium + 6
                                        color: "white"
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "立即标注重音"
                                        color: "white"
                                        font.pixelSize: Tokens.fontSizeMedium
                                        font.weight: Font.Bold
                                        font.family: Tokens.fontFamily
                                    }
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.controller.query()
                                }
                            }
                            Rectangle {
                                objectName: "deleteQueryButton"
                                implicitWidth: 54
                                implicitHeight: 54
                                radius: Tokens.radiusMedium
                                color: Tokens.alpha(StressPageRules.error, 0.1)
                                AppIcon {
                                    anchors.centerIn: parent
                                    name: "delete_outline"
                                    color: StressPageRules.error
                                    size: Tokens.fontSizeDisplay
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.controller.clearInput()
                                }
                            }
                        }
                    }
                }

                OptimizedFrostedGlass {
                    objectName: "historyCard"
                    visible: root.largeScreen
                    Layout.fillWidth: true
                    implicitHeight: historyColumn.implicitHeight + 2 * Tokens.spacingLarge
                    padding: Tokens.spacingLarge

                    ColumnLayout {
                        id: historyColumn
                        width: parent.width
                        spacing: Tokens.spacingMedium
                        RowLayout {
                            Layout.fillWidth: true
                            SectionHeading {
                                Layout.fillWidth: true
                                text: "最近查询"
                            }
                            Text {
                                objectName: "clearHistoryButton"
                                text: "清空"
                                color: StressPageRules.error
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.controller.clearHistory()
                                }
                            }
                        }
                        StressHistoryList {
                            Layout.fillWidth: true
                            history: root.controller.history
                            onChosen: entry => root.controller.selectFromHistory(entry)
                        }
                    }
                }

                Item {
                    visible: root.largeScreen
                    Layout.fillHeight: true
                }
            }

            Item {
                id: contentArea
                objectName: "contentArea"
                Layout.row: root.largeScreen ? 0 : 1
                Layout.column: root.largeScreen ? 1 : 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: root.largeScreen ? body.inner * 3 / 5 : -1
                // Room for the tabs and a few results under the field, wherever the window ends.
                Layout.minimumHeight: root.largeScreen ? 0 : 320

                ColumnLayout {
                    objectName: "emptyState"
                    visible: root.controller.showsEmptyState
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: Tokens.spacingMedium
                    AppIcon {
                        objectName: "emptyStateIcon"
                        Layout.alignment: Qt.AlignHCenter
                        name: "search_off"
                        // Half the primary sinks into the dark page; there it is drawn whole.
                        color: Tokens.dark ? Tokens.primary : Tokens.alpha(Tokens.primary, 0.5)
                        size: Tokens.fontSizeDisplay * 3
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: "开始您的重音探索"
                        color: Tokens.text
                        font.pixelSize: Tokens.fontSizeTitle
                        font.weight: Font.Bold
                        font.family: Tokens.fontFamily
                    }
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "输入单词或句子，我们将为您精准标注重音位置"
                        color: Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                    }
                }

                ColumnLayout {
                    objectName: "tabbedContent"
                    visible: !root.controller.showsEmptyState
                    anchors.fill: parent
                    spacing: Tokens.spacingMedium

                    Rectangle {
                        objectName: "stressTabBar"
                        Layout.fillWidth: true
                        implicitHeight: Tokens.buttonHeight
                        radius: Tokens.radiusLarge
                        color: Tokens.alpha(Tokens.secondaryText, 0.12)
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingTiny
                            spacing: Tokens.spacingTiny
                            StressTabButton {
                                index: 0
                                label: "本地精准查询"
                                glyph: "analytics"
                            }
                            StressTabButton {
                                index: 1
                                label: "Gramota 权威库"
                                glyph: "public"
                            }
                        }
                    }

                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        Item {
                            objectName: "resultsTab"
                            anchors.fill: parent
                            visible: root.controller.selectedTabIndex === 0

                            // The kit's ring: the style's busy indicator is a dark speck, lost on the dark page.
                            ProgressRing {
                                objectName: "loadingView"
                                anchors.centerIn: parent
                                width: Tokens.controlSize
                                height: Tokens.controlSize
                                strokeWidth: 3
                                visible: root.controller.isLoading
                            }

                            ColumnLayout {
                                objectName: "errorView"
                                anchors.centerIn: parent
                                width: parent.width
                                visible: !root.controller.isLoading && root.controller.errorText.length > 0
                                spacing: Tokens.spacingMedium
                                AppIcon {
                                    Layout.alignment: Qt.AlignHCenter
                                    name: "error_outline"
                                    color: StressPageRules.error
                                    size: Tokens.fontSizeDisplay * 2
                                }
                                Text {
                                    objectName: "errorText"
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    text: root.controller.errorText
                                    textFormat: Text.PlainText
                                    color: StressPageRules.error
                                    font.pixelSize: Tokens.fontSizeMedium
                                    font.family: Tokens.fontFamily
                                }
                            }

                            ColumnLayout {
                                objectName: "resultsView"
                                anchors.fill: parent
                                visible: !root.controller.isLoading && root.controller.errorText.length === 0
                                spacing: Tokens.spacingMedium

                                RowLayout {
                                    Layout.fillWidth: true
                                    SectionHeading {
                                        objectName: "resultsHeader"
                                        Layout.fillWidth: true
                                        // Beside the play-all button on a narrow phone at a large
                                        // text size the count is set smaller rather than cut.
                                        fontSizeMode: Text.HorizontalFit
                                        minimumPixelSize: Tokens.fontSizeMedium
                                        elide: Text.ElideRight
                                        text: "查询结果 (" + root.controller.resultCount + ")"
                                    }
                                    Rectangle {
                                        id: playAll
                                        objectName: "playAllButton"
                                        readonly property color tone: root.controller.isPlayingAll ? StressPageRules.error : Tokens.primary
                                        implicitWidth: playAllText.implicitWidth + 2 * Tokens.spacingMedium
                                        implicitHeight: Tokens.actionButtonSize
                                        radius: Tokens.radiusPill
                                        color: Tokens.alpha(playAll.tone, 0.12)
                                        Row {
                                            id: playAllText
                                            anchors.centerIn: parent
                                            spacing: Tokens.spacingTiny
                                            AppIcon {
                                                anchors.verticalCenter: parent.verticalCenter
                                                name: root.controller.isPlayingAll ? "stop" : "play_arrow"
                                                size: Tokens.fontSizeSmall + 4
                                                color: playAll.tone
                                            }
                                            Text {
                                                objectName: "playAllLabel"
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: root.controller.isPlayingAll ? "停止播放" : "顺序朗读"
                                                color: playAll.tone
                                                font.pixelSize: Tokens.fontSizeSmall
                                                font.weight: Font.DemiBold
                                                font.family: Tokens.fontFamily
                                            }
                                        }
                                        // The first click turns it into its opposite: the second click of
                                        // a double click is no click of its own, so it does not stop the
                                        // reading the first one started.
                                        MouseArea {
                                            anchors.fill: parent
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: root.controller.isPlayingAll ? root.controller.stop() : root.controller.playAll()
                                            onDoubleClicked: {}
                                        }
                                    }
                                }

                                ListView {
                                    id: resultList
                                    objectName: "resultList"
                                    Layout.fillWidth: true
                                    Layout.fillHeight: true
                                    clip: true
                                    spacing: Tokens.spacingMedium
                                    bottomMargin: 100
                                    model: root.controller.results
                                    // Each query's words start at the first card: a sentence of
                                    // as many words as the last one replaces its cards in place,
                                    // which kept the list where it was scrolled.
                                    Connections {
                                        target: root.controller
                                        function onResultsChanged() {
                                            resultList.cancelFlick()
                                            resultList.positionViewAtBeginning()
                                        }
                                    }
                                    delegate: StressResultCard {
                                        required property var row
                                        required property string stressedWord
                                        required property int index
                                        objectName: "resultCard_" + index
                                        width: resultList.width
                                        result: row
                                        speaking: StressPageRules.playsWord(root.controller.isPlayingAudio,
                                                                            root.controller.currentPlayingText,
                                                                            stressedWord)
                                        onCopyRequested: word => root.controller.copyText(word)
                                        onSpeakRequested: word => root.controller.playWord(word)
                                        onStopRequested: root.controller.stop()
                                    }
                                }
                            }
                        }

                        Rectangle {
                            id: referenceTab
                            objectName: "referenceTab"
                            anchors.fill: parent
                            visible: root.controller.selectedTabIndex === 1
                            radius: Tokens.radiusLarge
                            color: Tokens.card
                            // The web page is cut to the tab's rounded corners where the renderer
                            // has shaders; a picture of a live page would go stale, so without
                            // them it is cut to the plain rectangle.
                            RoundedClip {
                                anchors.fill: parent
                                radius: referenceTab.radius
                                pictured: false
                                Repeater {
                                    model: root.webTabMade ? 1 : 0
                                    delegate: GramotaWebViewWidget {
                                        objectName: "webTab"
                                        width: parent ? parent.width : 0
                                        height: parent ? parent.height : 0
                                        url: root.controller.gramotaUrl
                                        shown: referenceTab.visible
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The history sheet: 60 % of the window's height, over a dimmed page; choosing an entry runs
    // its query and leaves the sheet open. Escape (going back), a tap outside or a drag down on
    // it closes it.
    Popup {
        id: historySheet
        objectName: "historySheet"
        // How far a drag has pulled the sheet down.
        property real dragOffset: 0
        parent: Overlay.overlay
        modal: true
        // Takes the keyboard focus as it opens, so that Escape reaches the sheet, not the page.
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        width: parent ? parent.width : root.width
        height: (parent ? parent.height : root.height) * 0.6
        x: 0
        y: (parent ? parent.height : root.height) - historySheet.height + historySheet.dragOffset
        padding: 0
        // Each opening starts at the top of the history.
        onAboutToShow: {
            sheetDrag.reset()
            historySheet.dragOffset = 0
            sheetFlick.contentY = 0
        }
        background: Item {
            Rectangle {
                anchors.fill: parent
                radius: Tokens.radiusXLarge
                color: Tokens.card
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: Tokens.radiusXLarge
                color: Tokens.card
            }
        }
        // A drag down anywhere on the sheet, its handle and title as its chips, clear button and
        // empty text, moves it: past a quarter of its height, or let go in a quick swipe down, it
        // closes; short of that it goes back. The grip lies under the content, whose chips and
        // button keep their taps; a history longer than the sheet scrolls under the finger instead.
        Item {
            objectName: "historySheetGrip"
            width: parent.width
            height: parent.height
            SheetDragHandler {
                id: sheetDrag
                sheetHeight: historySheet.height
                scope: historyPopupColumn
                onOffsetChanged: historySheet.dragOffset = sheetDrag.offset
                onDismissed: historySheet.close()
            }
        }
        // A child of the popup, not its contentItem: the list inside it has an id, which a
        // deferred contentItem would have to build at once.
        ColumnLayout {
            id: historyPopupColumn
            anchors.fill: parent
            spacing: Tokens.spacingMedium
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Tokens.spacingSmall
                implicitWidth: Tokens.spacingHuge + Tokens.spacingSmall
                implicitHeight: Tokens.spacingTiny
                radius: Tokens.radiusTiny
                color: Tokens.border
            }
            RowLayout {
                id: sheetTitleRow
                Layout.fillWidth: true
                Layout.leftMargin: Tokens.spacingXLarge
                Layout.rightMargin: Tokens.spacingXLarge
                SectionHeading {
                    objectName: "historySheetTitle"
                    Layout.fillWidth: true
                    text: "查询历史"
                }
                Text {
                    objectName: "sheetClearHistoryButton"
                    text: "清空历史"
                    color: StressPageRules.error
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                    TapHandler {
                        onTapped: root.controller.clearHistory()
                    }
                }
            }
            Flickable {
                id: sheetFlick
                objectName: "sheetHistoryFlick"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: Tokens.spacingXLarge
                Layout.rightMargin: Tokens.spacingXLarge
                contentHeight: sheetList.implicitHeight
                interactive: contentHeight > height
                clip: true
                StressHistoryList {
                    id: sheetList
                    objectName: "sheetHistory"
                    width: parent.width
                    history: root.controller.history
                    onChosen: entry => root.controller.selectFromHistory(entry)
                }
            }
        }
    }
}
