pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The study settings: three categories of rows, as tabs above one section on a phone and as a
// list beside the chosen category's rows on a large screen. Both read the controller's chosen
// category. The layout is chosen when the page is made.
AppPage {
    id: root

    required property StudySettingsController controller
    required property RouteContext route

    // Read when the page is built, and again when every screen is drawn anew (the greeting and
    // recall switches ask for that); only that layout's rows are made.
    property bool tablet: false
    property bool layoutChosen: false
    readonly property int chosen: root.controller.selectedCategoryIndex
    readonly property int phoneChosen: Math.max(0, Math.min(2, root.chosen))

    title: "学习设置"
    appBar.objectName: "title"
    Component.onCompleted: {
        root.tablet = Screens.isLargeScreen
        root.layoutChosen = true
    }
    Connections {
        target: root.controller
        function onScreensRebuilt() { root.tablet = Screens.isLargeScreen }
    }
    // Another category starts at its top, not where the one before was scrolled to.
    onChosenChanged: {
        phoneSection.contentY = 0
        tabletSection.contentY = 0
    }

    readonly property var tabs: [
        {icon: "tune", label: "常用设置"},
        {icon: "school", label: "学习功能"},
        {icon: "settingsPanel", label: "高级设置"}
    ]

    // One category's rows; `index` outside 0 to 2 shows none. A category's rows are made the
    // first time it shows and kept from then on.
    component Sections: ColumnLayout {
        id: sections
        required property StudySettingsController controller
        required property int index
        property bool tablet: false
        property var built: [false, false, false]
        signal clearCacheRequested()
        signal timePickerRequested()
        function show() {
            if (sections.index < 0 || sections.index >= sections.built.length || sections.built[sections.index])
                return
            const next = sections.built.slice()
            next[sections.index] = true
            sections.built = next
        }
        // A section made as the page itself is made (the page opened on a category chosen
        // before) can keep an arrangement that no later change of its rows brings up to date: a
        // row that grows stays cut at its old height. Each section is arranged once more after
        // it is made, which lets it follow its rows again.
        function arrange(section: Item) {
            const window = sections.Window.window
            if (!window)
                return
            // Queued from the first frame after it is made, so it runs once that frame's own
            // arrangement is done.
            const once = () => {
                window.afterAnimating.disconnect(once)
                LayoutRefresh.refreshSoon(section)
                LayoutRefresh.refreshSoon(sections)
            }
            window.afterAnimating.connect(once)
        }
        onIndexChanged: sections.show()
        Component.onCompleted: sections.show()
        spacing: 0
        LayoutRepeater {
            model: sections.built[0] ? 1 : 0
            delegate: BasicSection {
                id: basicSection
                Component.onCompleted: sections.arrange(basicSection)
                Layout.fillWidth: true
                visible: sections.index === 0
            }
        }
        LayoutRepeater {
            model: sections.built[1] ? 1 : 0
            delegate: LearningFeaturesSection {
                id: featuresSection
                Component.onCompleted: sections.arrange(featuresSection)
                Layout.fillWidth: true
                visible: sections.index === 1
                controller: sections.controller
            }
        }
        LayoutRepeater {
            model: sections.built[2] ? 1 : 0
            delegate: AdvancedSection {
                id: advancedSection
                Component.onCompleted: sections.arrange(advancedSection)
                Layout.fillWidth: true
                visible: sections.index === 2
                controller: sections.controller
                tablet: sections.tablet
                onClearCacheRequested: sections.clearCacheRequested()
                onTimePickerRequested: sections.timePickerRequested()
            }
        }
    }

    // The phone layout: the tab bar over the chosen section.
    ColumnLayout {
        objectName: "phoneLayout"
        visible: !root.tablet
        anchors.fill: parent
        anchors.leftMargin: Tokens.spacingLarge
        anchors.rightMargin: Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        // Frosted: the glass draws on a layer of its own, so a tab switch does not blur again.
        OptimizedFrostedGlass {
            objectName: "phoneTabBar"
            Layout.fillWidth: true
            // Taller when a large text puts the labels under their icons over two lines.
            Layout.preferredHeight: tabRow.implicitHeight + 2 * Tokens.spacingTiny
            borderRadius: Tokens.radiusLarge
            RowLayout {
                id: tabRow
                anchors.fill: parent
                anchors.margins: Tokens.spacingTiny
                spacing: Tokens.spacingTiny
                LayoutRepeater {
                    model: root.tabs
                    delegate: Rectangle {
                        id: tab
                        required property var modelData
                        required property int index
                        readonly property bool selected: root.chosen === tab.index
                        // The label goes under its icon when the two do not fit side by side.
                        readonly property bool stacked: tabIcon.width + tabFace.spacing + tabLabel.implicitWidth > tab.width
                        objectName: "phoneTab_" + tab.index
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        implicitHeight: Math.max(Tokens.buttonHeight, tabFace.implicitHeight + 2 * Tokens.spacingTiny)
                        radius: Tokens.radiusMedium
                        // Unselected: the primary colour at no opacity, so the fade between the
                        // two looks stays in the primary colour instead of passing through grey
                        // (from and to a transparent black).
                        color: tab.selected ? Tokens.primary : Tokens.alpha(Tokens.primary, 0)
                        Behavior on color { ColorAnimation { duration: Tokens.durationFast } }
                        GridLayout {
                            id: tabFace
                            anchors.centerIn: parent
                            columns: tab.stacked ? 1 : 2
                            readonly property int spacing: Tokens.spacingTiny
                            rowSpacing: tabFace.spacing
                            columnSpacing: tabFace.spacing
                            AppIcon {
                                id: tabIcon
                                objectName: "phoneTabIcon"
                                Layout.alignment: Qt.AlignCenter
                                name: SettingsTileRules.iconName(tab.modelData.icon)
                                size: Tokens.fontSizeBody + 2
                                color: tabLabel.color
                            }
                            Text {
                                id: tabLabel
                                objectName: "phoneTabLabel"
                                Layout.alignment: Qt.AlignCenter
                                Layout.maximumWidth: tab.width - (tab.stacked ? 0 : tabIcon.width + tabFace.spacing)
                                text: tab.modelData.label
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignHCenter
                                // Fades with the fill; the icon takes the same colour.
                                color: tab.selected ? "white" : Tokens.secondaryText
                                Behavior on color { ColorAnimation { duration: Tokens.durationFast } }
                                font.weight: tab.selected ? Font.Bold : Font.Normal
                                font.pixelSize: Tokens.fontSizeBody
                                font.family: Tokens.fontFamily
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.selectedCategoryIndex = tab.index
                        }
                    }
                }
            }
        }
        Flickable {
            id: phoneSection
            objectName: "phoneSection"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: (phoneSections.count > 0 ? phoneSections.itemAt(0).implicitHeight : 0) + Tokens.spacingXLarge
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // A drag puts the keyboard away: whatever row held the focus gives it up (a field
            // that loses the focus closes its input panel).
            onDragStarted: phoneSection.forceActiveFocus()
            Repeater {
                id: phoneSections
                model: root.layoutChosen && !root.tablet ? 1 : 0
                delegate: Sections {
                    width: phoneSection.width
                    controller: root.controller
                    index: root.phoneChosen
                    onClearCacheRequested: cacheSheet.open()
                    onTimePickerRequested: timePicker.openAt(root.controller.studyReminderHour, root.controller.studyReminderMinute)
                }
            }
            ScrollBar.vertical: ScrollBar {}
        }
    }

    // The large-screen layout: the category list beside the chosen category's rows.
    RowLayout {
        objectName: "tabletLayout"
        visible: root.tablet
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Screens.isDesktop ? 1200 : 1000)
        spacing: Tokens.spacingLarge

        Rectangle {
            objectName: "categoryPanel"
            Layout.preferredWidth: Screens.isDesktop ? 300 : 280
            Layout.fillHeight: true
            Layout.topMargin: Tokens.spacingMedium
            Layout.bottomMargin: Tokens.spacingMedium
            radius: Tokens.radiusXLarge
            color: Tokens.card
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: Tokens.spacingMedium
                spacing: Tokens.spacingSmall
                LayoutRepeater {
                    model: root.controller.categories
                    delegate: Rectangle {
                        id: category
                        required property string icon
                        required property string title
                        required property string description
                        required property int index
                        readonly property bool selected: root.chosen === category.index
                        objectName: "category_" + category.index
                        Layout.fillWidth: true
                        implicitHeight: categoryRow.implicitHeight + 2 * Tokens.spacingMedium
                        radius: Tokens.radiusLarge
                        color: category.selected ? Tokens.alpha(Tokens.primary, 0.1) : "transparent"
                        border.width: category.selected ? Tokens.borderWidthThick : 0
                        border.color: Tokens.primary
                        RowLayout {
                            id: categoryRow
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingMedium
                            spacing: Tokens.spacingMedium
                            // Unselected: a grey symbol on a faint grey square.
                            StudyIconTile {
                                icon: category.icon
                                fill: category.selected ? Tokens.primary : Tokens.alpha(Tokens.secondaryText, 0.15)
                                ink: category.selected ? "white" : Tokens.secondaryText
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Tokens.spacingTiny
                                TileText {
                                    Layout.fillWidth: true
                                    text: category.title
                                    color: category.selected ? Tokens.primary : Tokens.secondaryText
                                    font.weight: Font.DemiBold
                                }
                                TileText { Layout.fillWidth: true; secondary: true; text: category.description }
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.selectedCategoryIndex = category.index
                        }
                    }
                }
                Item { Layout.fillHeight: true }
            }
        }
        Flickable {
            id: tabletSection
            objectName: "tabletSection"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // The first card stands as far under the app bar as the category panel does.
            contentHeight: (tabletSections.count > 0 ? tabletSections.itemAt(0).implicitHeight : 0) + Tokens.spacingMedium + Tokens.spacingXLarge
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Repeater {
                id: tabletSections
                model: root.layoutChosen && root.tablet ? 1 : 0
                delegate: Sections {
                    y: Tokens.spacingMedium
                    width: tabletSection.width
                    controller: root.controller
                    index: root.chosen
                    tablet: true
                    onClearCacheRequested: cacheSheet.open()
                    onTimePickerRequested: timePicker.openAt(root.controller.studyReminderHour, root.controller.studyReminderMinute)
                }
            }
            ScrollBar.vertical: ScrollBar {}
        }
    }

    ClearCacheSheet {
        id: cacheSheet
        onConfirmed: root.controller.startClearAppCache()
    }
    ReminderTimePicker {
        id: timePicker
        onPicked: (hour, minute) => root.controller.startSetStudyReminderTime(hour, minute)
    }
}
