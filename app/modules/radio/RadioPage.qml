pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Radio

// The station list: search and category chips, the state of the region check and the directory
// load, the stations as cards, the favourites sheet and the mini player of the current station.
// Every decision is the controller's; leaving the page (its route closes) stops the radio.
AppPage {
    id: root

    required property RadioController controller
    required property RouteContext route

    readonly property int snackbarMs: 3000

    function openFavorites() {
        const favorites = root.controller.favoriteStationsView()
        if (favorites.length === 0) {
            root.showSnackbar("提示", "暂无收藏的电台")
            return
        }
        favoritesSheet.stations = favorites
        favoritesSheet.dragOffset = 0
        // At rest at the first station, wherever the last opening was left.
        favoritesList.cancelFlick()
        favoritesList.positionViewAtBeginning()
        favoritesSheet.open()
    }

    function showSnackbar(title: string, message: string) {
        snackbar.show(title, message)
    }

    Connections {
        target: root.controller
        function onSnackbar(title: string, message: string) {
            root.showSnackbar(title, message)
        }
    }

    // The first visit's disclaimer, once the page is drawn; the list loads beneath it.
    Timer {
        running: true
        interval: Tokens.durationFast
        onTriggered: {
            if (root.visible && !root.controller.disclaimerSeen())
                disclaimer.show(true)
        }
    }

    title: "全球俄语电台"
    appBar.objectName: "appBar"
    // Three actions beside the title leave it no room on a narrow phone at a large text size:
    // they go to a line of their own under the panel instead of cutting it.
    appBar.wrapActions: true
    hasLeadingHandler: true
    onBackPressed: Router.back()
    actions: [
        UnifiedAppBarButton {
            objectName: "refreshButton"
            icon: "refresh"
            iconFamily: "Material Icons"
            isLoading: root.controller.isLoadingApiStations
            onPressed: {
                if (!root.controller.isLoadingApiStations)
                    root.controller.refresh()
            }
        },
        UnifiedAppBarButton {
            objectName: "favoritesButton"
            icon: root.controller.hasFavorites ? "favorite" : "favorite_border"
            iconFamily: "Material Icons"
            color: root.controller.hasFavorites ? Tokens.error : Tokens.primary
            tooltip: "我的收藏"
            onPressed: root.openFavorites()
        },
        UnifiedAppBarButton {
            objectName: "infoButton"
            icon: "info_outline"
            iconFamily: "Material Icons"
            onPressed: disclaimer.show(false)
        }
    ]

    // One scrolling column: the search and filter block and the header row scroll with the cards
    // (they ride on the list's top margin), a state view fills the rest of the height under them,
    // and room is left at the end for the mini player. A list header would never be made in this
    // file (bound components, Qt 6.4).
    Item {
        id: scrollArea
        // Where the block above the cards stands in this area (it rides on the list's top margin).
        readonly property real blockTop: list.visible ? -list.topMargin - list.contentY + list.originY : 0
        anchors.fill: parent
        clip: true

        Item {
            objectName: "radioContent"
            anchors.fill: parent

            // The state views fill what the block above leaves of the screen; the empty state rides
            // with the block when the page is pulled.
            Item {
                id: stateArea
                z: 1
                y: scrollArea.blockTop + topBlock.height
                width: parent.width
                // The empty state keeps the room it needs: on a short window the list scrolls it up.
                height: Math.max(parent.height - topBlock.height,
                                 root.controller.contentState === "empty" ? emptyState.neededHeight : 0)
                RadioLocationCheckingState {
                    anchors.fill: parent
                    visible: root.controller.contentState === "locating"
                }
                Repeater {
                    // Made anew each time it shows, so its tap count starts at 0.
                    model: root.controller.contentState === "restricted" ? 1 : 0
                    delegate: RadioChinaMainlandRestrictionState {
                        width: parent ? parent.width : 0
                        height: parent ? parent.height : 0
                        onUnlock: root.controller.enableAdvancedMode()
                        onContactService: root.controller.openCustomerService()
                    }
                }
                RadioLoadingState {
                    anchors.fill: parent
                    visible: root.controller.contentState === "loading"
                }
                RadioEmptyState {
                    id: emptyState
                    anchors.fill: parent
                    visible: root.controller.contentState === "empty"
                    onRetry: root.controller.refresh()
                }
            }
            ListView {
                id: list
                objectName: "radioStationList"
                anchors.fill: parent
                // The empty state scrolls (and bounces) with the page as the cards do: the list
                // stays, with no cards, under it.
                visible: root.controller.contentState === "list" || root.controller.contentState === "empty"
                interactive: !root.controller.isBlocked
                // No current card: a view with one would hand it the keys on every change of the
                // stations, taking them from the search field that rides in the list.
                currentIndex: -1
                // Bounces back past either end.
                boundsBehavior: Flickable.DragAndOvershootBounds
                clip: true
                spacing: Tokens.spacingMedium
                topMargin: topBlock.height + Tokens.spacingSmall
                // The block above the cards gets its height after the list was placed (the chips
                // and the search field settle later): the view moves with the margin, so the block
                // stays where it stood.
                property real placedMargin: 0
                onTopMarginChanged: {
                    list.contentY -= list.topMargin - list.placedMargin
                    list.placedMargin = list.topMargin
                }
                // Room for the last card above the mini player; with no cards, room for the whole
                // empty state under the block.
                bottomMargin: root.controller.contentState === "empty" ? Math.max(120, emptyState.neededHeight) : 120
                model: root.controller.stationList
                // `station` comes from the model's role of that name.
                delegate: RadioStationCard {
                    required property int index
                    x: Tokens.spacingLarge
                    width: list.width - Tokens.spacingLarge * 2
                    controller: root.controller
                    position: index
                }
            }
        }

        Column {
            id: topBlock
            objectName: "radioTopBlock"
            width: scrollArea.width
            topPadding: Tokens.spacingMedium
            // At the list's top while the cards show, in the list's content so that it moves with
            // them (bounces included) and a drag that starts on it scrolls them as one on a card.
            parent: list.visible ? list.contentItem : scrollArea
            y: list.visible ? list.originY - list.topMargin : 0

            RadioSearchFilter {
                objectName: "radioSearchFilter"
                width: parent.width
                controller: root.controller
                tabletLandscape: Screens.isTabletLandscape
            }

            Item {
                objectName: "radioHeaderRow"
                visible: !root.controller.isBlocked
                width: parent.width
                height: Tokens.buttonHeight + Tokens.spacingSmall

                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: Tokens.spacingLarge
                    anchors.verticalCenter: parent.verticalCenter
                    text: "发现频道"
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeTitle
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
                Rectangle {
                    id: favoritesToggle
                    objectName: "favoritesToggle"
                    readonly property color tone: root.controller.hasFavorites ? Tokens.error : Tokens.primary
                    anchors.right: parent.right
                    anchors.rightMargin: Tokens.spacingLarge
                    anchors.verticalCenter: parent.verticalCenter
                    width: toggleRow.implicitWidth + Tokens.spacingLarge * 2
                    height: Tokens.buttonHeight - Tokens.spacingMedium
                    radius: Tokens.radiusPill
                    color: Tokens.alpha(favoritesToggle.tone, 0.1)
                    Row {
                        id: toggleRow
                        anchors.centerIn: parent
                        spacing: Tokens.spacingTiny
                        AppIcon {
                            objectName: "favoritesToggleIcon"
                            anchors.verticalCenter: parent.verticalCenter
                            name: root.controller.hasFavorites ? "favorite" : "favorite_border"
                            size: Tokens.iconSizeSmall
                            color: favoritesToggle.tone
                        }
                        Text {
                            id: toggleText
                            anchors.verticalCenter: parent.verticalCenter
                            text: "我的收藏"
                            color: favoritesToggle.tone
                            font.pixelSize: Tokens.fontSizeSmall
                            font.weight: Font.DemiBold
                            font.family: Tokens.fontFamily
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.openFavorites()
                    }
                }
            }

        }
    }

    // The mini player of the current station.
    OptimizedFrostedGlass {
        id: miniPlayer
        objectName: "radioMiniPlayer"
        readonly property var station: root.controller.currentStation
        readonly property string playState: root.controller.playbackState
        readonly property color tone: root.controller.hasCurrentStation
                                      ? root.controller.categoryColor(miniPlayer.station.category, Tokens.dark) : Tokens.primary
        readonly property bool favorite: root.controller.hasCurrentStation
                                         && root.controller.favoriteStationIds.indexOf(miniPlayer.station.id) >= 0
        visible: root.controller.hasCurrentStation
        width: Math.min(root.width - Tokens.spacingLarge * 2, Tokens.contentWidthNarrow)
        // As tall as the station's name over its state at a large text size.
        height: Math.max(Tokens.buttonHeight + Tokens.spacingLarge, miniTexts.implicitHeight + 2 * Tokens.spacingSmall)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Tokens.spacingLarge
        borderRadius: Tokens.radiusPill
        // It floats over the list: the cards passing under it show through blurred.
        backdrop: scrollArea

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: Router.to(Routes.radioDetail)
        }

        Row {
            anchors.fill: parent
            anchors.leftMargin: Tokens.spacingSmall
            anchors.rightMargin: Tokens.spacingMedium
            spacing: Tokens.spacingMedium

            Item {
                id: miniCover
                objectName: "miniPlayerCover"
                anchors.verticalCenter: parent.verticalCenter
                width: Tokens.controlSize
                height: width
                // While the station plays the cover glows in its colour.
                ShadowOf {
                    visible: miniPlayer.playState === "playing"
                    target: miniCoverFill
                    shadow: ({color: Tokens.alpha(miniPlayer.tone, 0.4), x: 0, y: 4, blur: 12, spread: 0})
                    cornerRadius: Tokens.radiusMedium
                }
                // From the top left corner to the bottom right.
                RoundedClip {
                    id: miniCoverFill
                    anchors.fill: parent
                    radius: Tokens.radiusMedium
                    DiagonalGradient {
                        anchors.fill: parent
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: miniPlayer.tone }
                            GradientStop { position: 1; color: Tokens.alpha(miniPlayer.tone, 0.7) }
                        }
                    }
                }
                AppIcon {
                    objectName: "miniPlayerCategoryIcon"
                    anchors.centerIn: parent
                    visible: root.controller.hasCurrentStation
                    name: root.controller.hasCurrentStation ? root.controller.categoryIcon(miniPlayer.station.category) : ""
                    size: Tokens.iconSizeLarge
                    color: "white"
                }
            }
            Column {
                id: miniTexts
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - Tokens.controlSize * 3 - Tokens.spacingMedium * 3
                spacing: Tokens.spacingTiny
                Text {
                    objectName: "miniPlayerName"
                    width: parent.width
                    text: miniPlayer.station.name ?? ""
                    elide: Text.ElideRight
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
                Row {
                    spacing: Tokens.spacingTiny
                    Rectangle {
                        objectName: "miniPlayerPlayingDot"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: miniPlayer.playState === "playing"
                        width: 6
                        height: 6
                        radius: width / 2
                        color: miniPlayer.tone
                    }
                    Text {
                        objectName: "miniPlayerStatus"
                        text: miniPlayer.playState === "playing" ? "正在收听"
                            : miniPlayer.playState === "loading" ? "正在连接服务器..." : "已暂停"
                        color: miniPlayer.playState === "playing" ? miniPlayer.tone : Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                    }
                }
            }
            AppIcon {
                objectName: "miniPlayerFavorite"
                anchors.verticalCenter: parent.verticalCenter
                width: Tokens.controlSize
                name: miniPlayer.favorite ? "favorite" : "favorite_border"
                size: Tokens.iconSizeLarge
                color: miniPlayer.favorite ? Tokens.error : Tokens.secondaryText
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.controller.toggleFavoriteById(miniPlayer.station.id)
                }
            }
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: Tokens.controlSize
                height: width
                // The kit's loading animation: the style's busy indicator drew nothing here.
                LoadingAnimation {
                    objectName: "miniPlayerSpinner"
                    anchors.centerIn: parent
                    size: 0
                    visible: miniPlayer.playState === "loading"
                }
                Rectangle {
                    objectName: "miniPlayerPlay"
                    anchors.fill: parent
                    visible: miniPlayer.playState !== "loading"
                    radius: width / 2
                    color: miniPlayer.tone
                    AppIcon {
                        objectName: "miniPlayerPlayIcon"
                        anchors.centerIn: parent
                        name: miniPlayer.playState === "playing" ? "pause" : "play_arrow"
                        size: Tokens.iconSizeLarge
                        color: "white"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.controller.playPause()
                    }
                }
            }
        }
    }

    // The favourites, as they were when the sheet opened; each card follows the playback.
    Popup {
        id: favoritesSheet
        objectName: "radioFavoritesPopup"
        property var stations: []
        // How far a drag by the title row has pulled the sheet down.
        property real dragOffset: 0
        parent: Overlay.overlay
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        width: parent ? parent.width : root.width
        height: (parent ? parent.height : root.height) * 0.7
        x: 0
        y: (parent ? parent.height : root.height) - favoritesSheet.height + favoritesSheet.dragOffset
        padding: Tokens.spacingLarge
        // Rounded at the top only: the sheet stands on the window's bottom edge.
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
        ColumnLayout {
            id: favoritesColumn
            objectName: "radioFavoritesSheet"
            anchors.fill: parent
            spacing: Tokens.spacingMedium
            // The sheet's keys: Back closes it as Escape does.
            focus: true
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Back) {
                    event.accepted = true
                    favoritesSheet.close()
                }
            }
            RowLayout {
                id: favoritesTitleRow
                Layout.fillWidth: true
                Text {
                    objectName: "favoritesTitle"
                    Layout.fillWidth: true
                    text: "我的收藏"
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeTitle
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
                AppIcon {
                    objectName: "favoritesClose"
                    name: "close"
                    size: Tokens.iconSizeLarge
                    color: Tokens.secondaryText
                    MouseArea {
                        anchors.fill: parent
                        onClicked: favoritesSheet.close()
                    }
                }
            }
            ListView {
                id: favoritesList
                objectName: "radioFavoritesList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: Tokens.spacingMedium
                model: favoritesSheet.stations
                delegate: RadioStationCard {
                    required property var modelData
                    required property int index
                    width: favoritesList.width
                    controller: root.controller
                    station: modelData
                    position: index
                }
            }
        }
        // A drag down anywhere on the sheet but its scrolling list moves it: past a quarter of its
        // height, or in a quick swipe, the sheet closes; short of that it goes back. It lies under
        // the content, whose buttons keep their taps.
        Item {
            objectName: "favoritesGrip"
            z: -1
            // Over the whole sheet, its padding included, so that its edges take a drag too.
            x: -favoritesSheet.leftPadding
            y: -favoritesSheet.topPadding
            width: favoritesSheet.width
            height: favoritesSheet.height
            SheetDragHandler {
                id: favoritesDrag
                sheetHeight: favoritesSheet.height
                scope: favoritesColumn
                onOffsetChanged: favoritesSheet.dragOffset = favoritesDrag.offset
                onDismissed: favoritesSheet.close()
            }
        }
    }

    RadioLegalDisclaimerDialog {
        id: disclaimer
        controller: root.controller
    }

    RadioSnackbar {
        id: snackbar
        durationMs: root.snackbarMs
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Tokens.buttonHeight * 2
        width: Math.min(root.width - Tokens.spacingLarge * 2, Tokens.contentWidthNarrow)
    }
}
