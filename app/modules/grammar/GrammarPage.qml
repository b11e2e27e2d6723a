pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Grammar

// The entry to the grammar course: statistics, the categories and the topic cards. A phone shows
// them stacked; a large screen puts statistics, categories and progress in a side panel.
AppPage {
    id: root
    objectName: "grammarPage"
    title: "语法学习"
    appBar.objectName: "appBar"
    actions: [
        UnifiedAppBarButton {
            objectName: "searchButton"
            icon: "search"
            iconFamily: "Material Icons"
            tooltip: "搜索"
            onPressed: root._showSearchDialog()
        }
    ]

    required property GrammarController controller
    required property RouteContext route

    readonly property bool large: Screens.isLargeScreen
    readonly property bool desktop: Screens.isDesktop
    readonly property int gap: root.desktop ? Tokens.spacingXLarge : (Screens.isTabletLandscape ? Tokens.spacingLarge : Tokens.spacingMedium)
    readonly property int edge: root.desktop ? Tokens.spacingHuge : (Screens.isTabletLandscape ? Tokens.spacingXXLarge : Tokens.spacingLarge)
    readonly property var stats: root.controller.statisticsView

    function _showSearchDialog() { searchDialog.open() }

    // A tinted statistics card: icon, small title and the value in the card's colour.
    component StatCard: Rectangle {
        id: stat
        required property string title
        required property string value
        required property string icon
        required property color tone

        implicitHeight: statRow.implicitHeight + 2 * Tokens.spacingMedium
        radius: Tokens.radiusMedium
        color: Tokens.alpha(stat.tone, 0.1)
        RowLayout {
            id: statRow
            anchors.fill: parent
            anchors.margins: Tokens.spacingMedium
            spacing: Tokens.spacingMedium
            AppIcon {
                name: stat.icon
                size: Tokens.fontSizeDisplay
                color: stat.tone
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: stat.title
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.russianFontFamily
                    color: Tokens.secondaryText
                }
                Text {
                    objectName: "stat_" + stat.title
                    text: stat.value
                    font.pixelSize: Tokens.fontSizeHeadline
                    font.bold: true
                    font.family: Tokens.russianFontFamily
                    color: stat.tone
                }
            }
        }
    }

    // One category: a chip in the strip, a full-width button in the side panel.
    component CategoryButton: Rectangle {
        id: chip
        required property var item
        property bool wide: false
        readonly property color tone: Tokens.tone(chip.item.tone)
        signal picked(string category)

        implicitHeight: Tokens.controlSize
        implicitWidth: chipRow.implicitWidth + 2 * Tokens.spacingLarge
        radius: chip.wide ? Tokens.radiusMedium : height / 2
        // A change of selection fades the fill, the icon and the text over 200 ms.
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: chip.item.selected ? chip.tone : Tokens.card
                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            }
            GradientStop {
                position: 1
                color: chip.item.selected ? Qt.lighter(chip.tone, 1.25) : Tokens.card
                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            }
        }
        border.width: chip.item.selected ? 0 : Tokens.borderWidth
        border.color: Tokens.border
        Row {
            id: chipRow
            anchors.verticalCenter: parent.verticalCenter
            x: chip.wide ? Tokens.spacingLarge : (parent.width - width) / 2
            spacing: Tokens.spacingSmall
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: chip.item.icon
                size: Tokens.fontSizeMedium
                color: chip.item.selected ? "white" : chip.tone
                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            }
            Text {
                text: chip.item.name
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.russianFontFamily
                font.weight: chip.item.selected ? Font.DemiBold : Font.Normal
                color: chip.item.selected ? "white" : Tokens.text
                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: chip.picked(chip.item.category)
        }
    }

    component SectionTitle: Text {
        font.pixelSize: Tokens.fontSizeTitle
        font.bold: true
        font.family: Tokens.russianFontFamily
        color: Tokens.text
    }

    // A window too short for the statistics, the categories and the topics' own room under them (a
    // phone held sideways, a low window) scrolls the page as one, the test-all button riding at the
    // foot of the topics; one that holds them does not move.
    Flickable {
        id: bodyScroll
        objectName: "bodyScroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: bodyContent.height
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: bodyContent
            width: bodyScroll.width
            height: Math.max(bodyScroll.height, pageBody.implicitHeight)

            RowLayout {
                id: pageBody
                objectName: "pageBody"
                anchors.fill: parent
                spacing: 0

                // Side panel of a large screen.
                Flickable {
                    objectName: "leftPanel"
                    visible: root.large
                    Layout.preferredWidth: root.desktop ? 320 : 280
                    Layout.fillHeight: true
                    contentHeight: panel.implicitHeight + 2 * Tokens.spacingLarge
                    clip: true

                    ColumnLayout {
                        id: panel
                        x: Tokens.spacingLarge
                        y: Tokens.spacingLarge
                        width: parent.width - 2 * Tokens.spacingLarge
                        spacing: Tokens.spacingMedium

                        SectionTitle { text: "学习统计" }
                        StatCard {
                            Layout.fillWidth: true
                            title: "已完成"; value: root.stats.completedText; icon: "check_circle"; tone: Tokens.right
                        }
                        StatCard {
                            Layout.fillWidth: true
                            title: "完成率"; value: root.stats.completionRateText; icon: "pie_chart"; tone: Tokens.tone("blue")
                        }
                        StatCard {
                            Layout.fillWidth: true
                            title: "平均进度"; value: root.stats.progressText; icon: "trending_up"; tone: Tokens.tone("orange")
                        }

                        SectionTitle { text: "知识分类"; Layout.topMargin: Tokens.spacingSmall }
                        LayoutRepeater {
                            model: root.controller.categoryItems
                            delegate: CategoryButton {
                                required property var row
                                Layout.fillWidth: true
                                wide: true
                                item: row
                                onPicked: category => root.controller.setCategory(category)
                            }
                        }

                        SectionTitle { text: "学习进度"; Layout.topMargin: Tokens.spacingSmall }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: progressBox.implicitHeight + 2 * Tokens.spacingLarge
                            radius: Tokens.radiusMedium
                            color: Tokens.card
                            border.width: Tokens.borderWidth
                            border.color: Tokens.border
                            ColumnLayout {
                                id: progressBox
                                anchors.fill: parent
                                anchors.margins: Tokens.spacingLarge
                                spacing: Tokens.spacingSmall
                                Text {
                                    text: "总体进度"
                                    font.pixelSize: Tokens.fontSizeSmall
                                    font.family: Tokens.russianFontFamily
                                    color: Tokens.secondaryText
                                }
                                ProgressBar {
                                    id: overall
                                    Layout.fillWidth: true
                                    value: root.stats.progress
                                    background: Rectangle { implicitHeight: 8; radius: Tokens.radiusTiny; color: Tokens.alpha(Tokens.primary, 0.15) }
                                    contentItem: Item {
                                        Rectangle {
                                            width: overall.visualPosition * parent.width
                                            height: parent.height
                                            radius: Tokens.radiusTiny
                                            color: Tokens.primary
                                        }
                                    }
                                }
                                Text {
                                    objectName: "overallProgress"
                                    text: root.stats.progressText.replace("%", "") + "% 完成"
                                    font.pixelSize: Tokens.fontSizeSmall
                                    font.family: Tokens.russianFontFamily
                                    color: Tokens.text
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: Tokens.spacingMedium

                    // Phone: two statistics cards and the category strip.
                    RowLayout {
                        visible: !root.large
                        Layout.fillWidth: true
                        Layout.leftMargin: root.edge
                        Layout.rightMargin: root.edge
                        Layout.topMargin: Tokens.spacingSmall
                        spacing: Tokens.spacingMedium
                        StatCard {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            title: "已完成"; value: root.stats.completedText; icon: "check_circle"; tone: Tokens.right
                        }
                        StatCard {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            title: "完成率"; value: root.stats.completionRateText; icon: "pie_chart"; tone: Tokens.tone("blue")
                        }
                    }
                    ListView {
                        objectName: "categoryTabs"
                        visible: !root.large
                        Layout.fillWidth: true
                        Layout.preferredHeight: Tokens.controlSize
                        orientation: ListView.Horizontal
                        spacing: Tokens.spacingSmall
                        leftMargin: root.edge
                        rightMargin: root.edge
                        clip: true
                        model: root.controller.categoryItems
                        delegate: CategoryButton {
                            required property var row
                            item: row
                            onPicked: category => root.controller.setCategory(category)
                        }
                    }

                    ListView {
                        id: topicList
                        objectName: "topicList"
                        // With no topic to show, the empty state below takes the list's place.
                        visible: topicList.count > 0
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        // Room for a few cards under the categories, wherever the window ends; at most the
                        // window's own height, so the page scrolled to its end shows the list whole.
                        Layout.minimumHeight: root.large ? 0 : Math.min(bodyScroll.height, 320)
                        // On a page that scrolls as one, a drag moves the page until it is scrolled to its
                        // end, the cards after that; at their top a drag back down moves the page again.
                        interactive: !bodyScroll.interactive || bodyScroll.atYEnd
                        boundsBehavior: bodyScroll.interactive ? Flickable.StopAtBounds : Flickable.DragAndOvershootBounds
                        // The view's own (invisible) highlight takes a resized card's size at once
                        // instead of following it at 400 px a second, a frame for every step.
                        highlightResizeDuration: 0
                        clip: true
                        spacing: root.gap
                        topMargin: root.edge
                        leftMargin: root.edge
                        rightMargin: root.edge
                        bottomMargin: root.edge + 80
                        model: root.controller.topicCards
                        // Another category or keyword starts at its first card, not where the last list
                        // was scrolled to (a list of the same length keeps its rows and so its place).
                        function showFirstCard() {
                            topicList.cancelFlick()
                            topicList.positionViewAtBeginning()
                        }
                        Connections {
                            target: root.controller
                            function onCurrentCategoryChanged() { topicList.showFirstCard() }
                            function onSearchKeywordChanged() { topicList.showFirstCard() }
                        }
                        delegate: GrammarTopicCard {
                            required property var row
                            width: topicList.width - topicList.leftMargin - topicList.rightMargin
                            topic: row
                            onOpened: index => root.controller.openTopic(index)
                        }
                    }
                    Item {
                        objectName: "emptyState"
                        visible: topicList.count === 0
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumHeight: root.large ? 0 : Math.min(bodyScroll.height, 320)
                        ColumnLayout {
                            anchors.centerIn: parent
                            spacing: Tokens.spacingMedium
                            AppIcon {
                                objectName: "emptyStateIcon"
                                Layout.alignment: Qt.AlignHCenter
                                name: "search_off"
                                size: Tokens.stateGlyphLarge
                                color: Tokens.secondaryText
                            }
                            Text {
                                Layout.alignment: Qt.AlignHCenter
                                text: "没有找到相关语法知识点"
                                font.pixelSize: Tokens.fontSizeMedium
                                font.family: Tokens.russianFontFamily
                                color: Tokens.secondaryText
                            }
                        }
                    }
                }
            }
        }
    }

    // Tests the recommended topic (or every topic's sample when none is left).
    Rectangle {
        objectName: "testAllButton"
        parent: bodyContent
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Tokens.spacingXLarge
        width: fabRow.implicitWidth + 2 * Tokens.spacingXLarge
        height: Tokens.buttonHeight + Tokens.spacingSmall
        radius: height / 2
        color: Tokens.primary
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: -4
            radius: parent.radius
            color: Tokens.alpha(Tokens.primary, 0.3)
        }
        Row {
            id: fabRow
            anchors.centerIn: parent
            spacing: Tokens.spacingSmall
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "quiz"
                size: Tokens.fontSizeTitle
                color: "white"
            }
            Text {
                text: "测试所有语法"
                font.pixelSize: Tokens.fontSizeMedium
                font.family: Tokens.russianFontFamily
                font.weight: Font.DemiBold
                color: "white"
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.controller.openRecommendedTest()
        }
    }

    KitDialog {
        id: searchDialog
        objectName: "searchDialog"
        property string pending: ""
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Tokens.spacingXLarge, 420)
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        title: "搜索语法知识点"
        onAboutToShow: {
            searchDialog.pending = root.controller.searchKeyword
            field.text = ""
            field.forceActiveFocus()
        }
        // The one content child: the dialog takes its height; it is as wide as the dialog leaves
        // it, so that its hint reads whole at a large text size.
        TextField {
            id: field
            objectName: "searchField"
            width: searchDialog.availableWidth
            placeholderText: "输入关键词搜索..."
            font.family: Tokens.russianFontFamily
            // The dialog's colours in the dark theme (the style's field is a light patch there).
            palette.base: Tokens.dark ? Tokens.card : undefined
            palette.text: Tokens.dark ? Tokens.text : undefined
            placeholderTextColor: Tokens.secondaryText
            onTextEdited: searchDialog.pending = field.text
            onAccepted: {
                root.controller.setSearchKeyword(field.text)
                searchDialog.close()
            }
        }
        footer: RowLayout {
            spacing: Tokens.spacingSmall
            Item { Layout.fillWidth: true }
            KitButton {
                objectName: "clearSearchButton"
                Layout.bottomMargin: Tokens.spacingLarge
                kind: "text"
                text: "清除"
                onClicked: {
                    root.controller.setSearchKeyword("")
                    searchDialog.close()
                }
            }
            KitButton {
                objectName: "runSearchButton"
                Layout.bottomMargin: Tokens.spacingLarge
                Layout.rightMargin: Tokens.spacingXLarge
                text: "搜索"
                onClicked: {
                    root.controller.setSearchKeyword(searchDialog.pending)
                    searchDialog.close()
                }
            }
        }
    }
}
