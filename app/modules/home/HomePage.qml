pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Home

// The home shell: five tabs kept alive in one stack, switched by a side bar on large screens
// (expanded with labels on desktop-sized windows, a rail of icons on a landscape tablet) or by a
// frosted bottom bar on phones. Back never leaves the page by itself: it goes to the press-twice
// exit rule. The shell has no bar of its own: each tab's page brings its own.
AppPage {
    id: root

    required property HomeController controller
    required property RouteContext route

    readonly property bool sideBarShown: Screens.isLargeScreen
    readonly property bool sideBarExpanded: Screens.isDesktop
    readonly property bool bottomBarShown: Screens.isPhone

    appBar.visible: false
    hideBackButton: true
    focus: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
            event.accepted = true
            root.controller.handleBackPress()
        }
    }

    HomeSections {
        id: homeSections
    }

    // The page area: the five tabs, the current one shown. A tab's content is built the first
    // time the tab shows and is kept alive from then on, so the shell's first frame draws the
    // first tab alone.
    Item {
        id: pageArea
        objectName: "pageArea"
        anchors.fill: parent
        anchors.leftMargin: root.sideBarShown ? sideBar.width + 2 * Tokens.spacingMedium : 0

        Repeater {
            model: root.controller.tabs
            // The first tab is built by an inner repeater of one row: a loader cannot make
            // components of this bound file in its own context.
            delegate: Item {
                id: tab
                required property int index
                readonly property bool current: root.controller.currentIndex === tab.index
                property bool built: false
                // What had the keys in this tab when another tab was chosen.
                property Item keptFocus: null
                objectName: "tab_" + tab.index
                anchors.fill: parent
                visible: tab.current
                Component.onCompleted: tab.built = tab.current
                onCurrentChanged: {
                    if (tab.current) {
                        tab.built = true
                        return
                    }
                    if (tab.holdsFocus()) {
                        tab.keptFocus = root.Window.activeFocusItem
                        root.forceActiveFocus()
                    }
                    if (tab.index === 0 && root.controller.feeds)
                        root.controller.feeds.leaveTab()
                }
                // Back on screen, the tab takes the keys back for what had them when it was left
                // (an open overlay or guide of the tab, a field that still had them), so Tab, Escape
                // and Back go on where they were.
                onVisibleChanged: {
                    const kept = tab.keptFocus
                    if (!tab.visible || !kept)
                        return
                    tab.keptFocus = null
                    const now = root.Window.activeFocusItem
                    if (kept.visible && kept.enabled && tab.owns(kept) && (!now || now === root))
                        kept.forceActiveFocus()
                }
                // A tab that goes out of sight gives the keyboard back to the shell: a field of
                // it that kept the focus would take what is typed on the tab shown.
                function holdsFocus(): bool {
                    return tab.owns(root.Window.activeFocusItem)
                }
                function owns(item: Item): bool {
                    for (; item; item = item.parent) {
                        if (item === tab)
                            return true
                    }
                    return false
                }

                Repeater {
                    model: tab.built && tab.index === 0 ? 1 : 0
                    delegate: FeedsPage {
                        anchors.fill: parent
                        controller: root.controller.feeds
                        sections: homeSections
                    }
                }
                // The reading, word-book, dictionary and "me" pages, loaded by their address when
                // their tab first shows: opening the shell compiles none of them.
                Loader {
                    anchors.fill: parent
                    active: tab.built && tab.index > 0
                    source: tab.index > 0 ? root.controller.tabPage(tab.index) : ""
                }
            }
        }
    }

    // Side bar: a floating frosted panel, 12 px from the window's edges. The page area lies beside
    // it, never behind it, so it blurs the page's background: a tab's own motion (the me tab's
    // light sweep, the banner row) then leaves its blur as it is.
    OptimizedFrostedGlass {
        id: sideBar
        objectName: "sideBar"
        visible: root.sideBarShown
        x: Tokens.spacingMedium
        y: Tokens.spacingMedium
        width: root.sideBarExpanded ? 240 : 88
        height: parent.height - 2 * Tokens.spacingMedium
        borderRadius: Tokens.spacingHuge
        blur: 20
        colors: Surfaces.glassDiagonalFill(Tokens.dark)
        backdrop: root.backdrop
        property bool expanded: root.sideBarExpanded

        ColumnLayout {
            width: sideBar.width
            height: sideBar.height
            spacing: 0
            Item { Layout.preferredHeight: Tokens.spacingHuge }
            ShapedImage {
                objectName: "sideLogo"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56
                source: AppBarFactory.logoSource
                shape: ShapedImage.RoundedRectangle
                radius: Tokens.radiusLarge
                fillMode: ShapedImage.Cover
            }
            Item { Layout.preferredHeight: 48 }
            ListView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: root.sideBarExpanded ? Tokens.spacingXLarge : Tokens.spacingLarge
                Layout.rightMargin: Layout.leftMargin
                spacing: Tokens.spacingLarge
                model: root.controller.tabs
                boundsBehavior: Flickable.StopAtBounds
                delegate: Item {
                    id: item
                    required property int index
                    required property string label
                    required property url icon
                    readonly property bool selected: root.controller.currentIndex === item.index
                    objectName: "sideItem_" + item.index
                    width: root.sideBarExpanded ? 200 : 56
                    height: 56

                    // The selected tile's shadow, fading with the tile.
                    ShadowOf {
                        objectName: "sideItemShadow_" + item.index
                        target: tile
                        shadow: ({color: Tokens.alpha(Tokens.primary, Tokens.dark ? 0.3 : 0.15), x: 0, y: 4, blur: 12, spread: 0})
                        cornerRadius: tile.radius
                        opacity: item.selected ? 1 : 0
                        visible: opacity > 0
                        Behavior on opacity { NumberAnimation { duration: Tokens.durationMedium; easing.type: Easing.OutCubic } }
                    }
                    Rectangle {
                        id: tile
                        objectName: "sideTile_" + item.index
                        anchors.fill: parent
                        radius: Tokens.radiusLarge
                        color: item.selected ? (Tokens.dark ? Tokens.alpha("white", 0.12) : Tokens.alpha("white", 0.85))
                                             : hover.hovered ? Tokens.alpha(Tokens.primary, 0.05) : "transparent"
                        border.width: 1
                        border.color: Tokens.alpha(Tokens.primary, item.selected ? 0.2 : 0)
                        Behavior on color { ColorAnimation { duration: Tokens.durationMedium; easing.type: Easing.OutCubic } }
                        Behavior on border.color { ColorAnimation { duration: Tokens.durationMedium; easing.type: Easing.OutCubic } }
                    }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.horizontalCenter: root.sideBarExpanded ? undefined : parent.horizontalCenter
                        x: root.sideBarExpanded ? Tokens.spacingLarge : 0
                        spacing: Tokens.spacingLarge
                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            width: root.sideBarExpanded ? 24 : 28
                            height: width
                            source: item.icon
                            sourceSize.width: 64
                            sourceSize.height: 64
                            opacity: item.selected ? 1.0 : 0.7
                            Behavior on opacity { NumberAnimation { duration: Tokens.durationMedium; easing.type: Easing.OutCubic } }
                        }
                        Text {
                            visible: root.sideBarExpanded
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: item.label
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                            font.weight: item.selected ? Font.DemiBold : Font.Medium
                            font.letterSpacing: 0.5
                            color: item.selected ? Tokens.primary : Tokens.text
                        }
                    }
                    ToolTip {
                        objectName: "sideTip_" + item.index
                        text: item.label
                        visible: hover.hovered
                        delay: 0
                    }
                    HoverHandler { id: hover }
                    TapHandler { onTapped: root.controller.changeTabIndex(item.index) }
                }
            }
            Item { Layout.preferredHeight: Tokens.spacingHuge }
        }
    }

    // Bottom bar: 64 px high, 8 px from the sides, on the window's bottom edge; only its top
    // corners are rounded.
    OptimizedFrostedGlass {
        id: bottomBar
        objectName: "bottomBar"
        visible: root.bottomBarShown
        x: Tokens.spacingSmall
        width: parent.width - 2 * Tokens.spacingSmall
        height: 64
        anchors.bottom: parent.bottom
        opacity: root.controller.navBarVisible ? 1 : 0
        borderRadius: Tokens.spacingHuge
        roundBottom: false
        backdrop: pageArea
        Behavior on opacity { NumberAnimation { duration: 100; easing.type: Easing.OutQuad } }
        // The entrance: from 15 % of its height below its place.
        transform: Translate {
            y: root.controller.navBarVisible ? 0 : bottomBar.height * 0.15
            Behavior on y { NumberAnimation { duration: Tokens.durationMedium; easing.type: Easing.OutCubic } }
        }

        RowLayout {
            width: bottomBar.width
            height: bottomBar.height
            spacing: 0
            LayoutRepeater {
                model: root.controller.tabs
                delegate: Item {
                    id: cell
                    required property int index
                    required property string label
                    required property url icon
                    readonly property bool selected: root.controller.currentIndex === cell.index
                    objectName: "bottomItem_" + cell.index
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Column {
                        anchors.centerIn: parent
                        spacing: Tokens.spacingTiny
                        Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: cell.selected ? 32 : 28
                            height: width
                            source: cell.icon
                            sourceSize.width: 64
                            sourceSize.height: 64
                            opacity: cell.selected ? 1.0 : 0.6
                            Behavior on width { NumberAnimation { duration: Tokens.durationShort } }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            textFormat: Text.PlainText
                            text: cell.label
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeMicro
                            font.weight: cell.selected ? Font.DemiBold : Font.Medium
                            color: cell.selected ? (Tokens.dark ? "white" : Tokens.primary)
                                                 : Tokens.mutedText
                        }
                    }
                    TapHandler { onTapped: root.controller.changeTabIndex(cell.index) }
                }
            }
        }
    }

    // The floating button of the shell: shown while the network monitor reports no connection.
    NetworkStatusFloatingButton {
        objectName: "networkStatus"
    }
}
