pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Radio

// The full-screen player of "/radio/detail": one page per station in a horizontal pager, the
// current station's category colour behind it, the signal bar with the sleep timer's remaining
// time and the current station's controls. It uses the controller of "/radio"; leaving it keeps
// the radio playing. Every decision is RadioDetailPageState's.
Rectangle {
    id: root

    // The radio page's controller; the route gives none when that page is not open.
    property RadioController controller: null
    required property RouteContext route

    // Leaving during a swipe's glide keeps the station it was heading for, the one the learner
    // saw coming: the glide ends on its page first.
    function leave() {
        if (pager.moving && !pager.dragging)
            pager.finishGlide()
        Router.back()
    }

    readonly property bool tabletLandscape: Screens.isTabletLandscape
    readonly property real coverSize: root.tabletLandscape ? 240 : 180
    // A window too short for the station's face standing over its name under the signal bar (a
    // phone held sideways, a low desktop window, the largest text size): the controls close up, the
    // badges move into the app bar where they fit between its buttons, and the face takes the room
    // the page leaves it.
    readonly property real standingFaceHeight: root.coverSize + nameMetrics.height * 2 + tagMetrics.height
                                                + Tokens.spacingSmall + Tokens.spacingLarge * 4
    readonly property real roomForStandingFace: root.height - Tokens.appBarHeight - Tokens.buttonHeight
                                                - (waveform.implicitHeight + root.playSize + Tokens.spacingLarge * 3)
    readonly property bool compact: root.roomForStandingFace < root.standingFaceHeight
    readonly property real playSize: Tokens.buttonHeight * 1.5

    // The app bar's room between its buttons, the same on both sides so that the badges stay centred.
    readonly property real barRoom: root.width - 2 * (Math.max(backButton.x + backButton.width, root.width - barActions.x)
                                                      + Tokens.spacingSmall)
    readonly property real badgesRowWidth: stereoBadge.width + (timerBadge.visible ? Tokens.spacingMedium + timerBadge.width : 0)
    readonly property real badgesWidest: Math.max(stereoBadge.width, timerBadge.visible ? timerBadge.width : 0)
    readonly property real badgesStackedHeight: stereoBadge.height + (timerBadge.visible ? Tokens.spacingTiny + timerBadge.height : 0)
    readonly property bool badgesInBar: root.compact
                                        && (root.badgesRowWidth <= root.barRoom
                                            || (root.badgesWidest <= root.barRoom && root.badgesStackedHeight <= Tokens.appBarHeight))
    // One badge over the other where side by side they do not fit.
    readonly property bool badgesStacked: root.badgesInBar ? root.badgesRowWidth > root.barRoom
                                                           : root.badgesRowWidth > root.width - Tokens.spacingLarge * 2

    // The station's face in the page the pager gives it: standing (the cover over the name and its
    // tag, the cover smaller where the page is low), or the cover beside them where even a cover of
    // half its size leaves no room for the name below it and the window is wide enough.
    readonly property real pageMargin: root.compact ? Tokens.spacingSmall : Tokens.spacingLarge
    readonly property real faceGap: Tokens.spacingLarge
    readonly property real faceRoom: Math.max(0, pager.height - root.pageMargin * 2)
    readonly property real infoSpacing: root.compact ? Tokens.spacingSmall : Tokens.spacingLarge
    readonly property real infoHeight: nameMetrics.height * 2 + root.infoSpacing + tagMetrics.height + Tokens.spacingSmall
    readonly property real standingCover: Math.min(root.coverSize, root.faceRoom - root.faceGap - root.infoHeight)
    readonly property real besideCover: Math.min(root.coverSize, root.faceRoom)
    readonly property real faceWidest: Math.min(root.width - Tokens.spacingHuge * 2, Tokens.contentWidthNarrow)
    readonly property bool sideBySide: root.standingCover < root.coverSize / 2
                                       && root.faceWidest - root.besideCover - root.faceGap >= root.besideCover
    readonly property real faceCover: root.sideBySide ? root.besideCover : Math.max(root.coverSize / 2, root.standingCover)

    color: "black"

    RadioDetailPageState {
        id: pageState
        controller: root.controller
    }

    // The sizes of the station's name and tag as the window's text size shows them: hidden texts
    // in the fonts of those on the pages (the text scale reaches texts, not metrics).
    Text {
        id: nameProbe
        visible: false
        text: " "
        font.pixelSize: root.tabletLandscape ? Tokens.fontSizeDisplay : Tokens.fontSizeHeadline
        font.weight: Font.Bold
        font.family: Tokens.fontFamily
    }
    Text {
        id: tagProbe
        visible: false
        text: " "
        font.pixelSize: Tokens.fontSizeSmall
        font.weight: Font.DemiBold
        font.family: Tokens.fontFamily
    }
    FontMetrics {
        id: nameMetrics
        font: nameProbe.font
    }
    FontMetrics {
        id: tagMetrics
        font: tagProbe.font
    }

    // The pager's own move to the current station: animated, selecting nothing. While the learner
    // moves the pager it waits: the page the learner's swipe rests on decides.
    function movePager(page: int) {
        if (pager.moving)
            return
        if (!pager.visible || pager.width <= 0) {
            pageState.requestSettle()
            return
        }
        pagerMove.stop()
        // Where the page lies is the view's to say: once the pager was laid out anew (a new
        // width) its first page no longer starts at 0.
        const from = pager.contentX
        pager.positionViewAtIndex(page, ListView.Beginning)
        const to = pager.contentX
        pager.contentX = from
        pagerMove.from = from
        pagerMove.to = to
        pagerMove.start()
    }
    // Keeps the shown page in place when the pager is laid out anew. Called from the event loop
    // (`requestSettle`): when the pager's width or model changes its pages are not yet resized,
    // and a position taken from them would be that of pages 0 pixels wide.
    // A move under way ends there too: its end was reckoned for the old layout, and the shown
    // page is where it was going.
    function settlePager() {
        if (pager.moving || pager.count === 0)
            return
        pagerMove.stop()
        pager.forceLayout()
        pager.positionViewAtIndex(pageState.shownPage, ListView.Beginning)
    }

    Connections {
        target: pageState
        function onMoveTo(page: int) {
            root.movePager(page)
        }
        function onSettle() {
            root.settlePager()
        }
    }

    // The immersive background: a radial gradient of the category colour over a near-black base.
    Rectangle {
        objectName: "detailBackground"
        anchors.fill: parent
        visible: pageState.hasPlayer
        color: pageState.baseColor()
        // Made anew each time this item enters a window: see KitIcon.qml.
        Repeater {
            model: root.Window.window ? 1 : 0
            Shape {
                anchors.fill: parent
                ShapeClipping {}
                ShapePath {
                    strokeWidth: -1
                    fillGradient: RadialGradient {
                        centerX: root.width / 2
                        centerY: root.height / 2 - root.height * 0.15
                        focalX: centerX
                        focalY: centerY
                        centerRadius: Math.min(root.width, root.height) * 1.2
                        focalRadius: 0
                        GradientStop {
                            position: 0
                            color: Tokens.alpha(pageState.currentColor, 0.4)
                            Behavior on color { ColorAnimation { duration: pageState.backgroundFadeMs } }
                        }
                        GradientStop {
                            position: 0.5
                            color: Tokens.alpha(pageState.currentColor, 0.1)
                            Behavior on color { ColorAnimation { duration: pageState.backgroundFadeMs } }
                        }
                        GradientStop { position: 1; color: pageState.black(0.8) }
                    }
                    PathLine { x: root.width; y: 0 }
                    PathLine { x: root.width; y: root.height }
                    PathLine { x: 0; y: root.height }
                    PathLine { x: 0; y: 0 }
                }
            }
        }
    }

    Text {
        objectName: "radioDetailEmpty"
        anchors.centerIn: parent
        visible: !pageState.hasPlayer
        text: "暂无电台"
        color: "white"
        font.pixelSize: Tokens.fontSizeTitle
        font.family: Tokens.fontFamily
    }

    Column {
        anchors.fill: parent

        // The app bar, transparent over the page.
        Item {
            id: appBar
            width: parent.width
            height: Tokens.appBarHeight
            RadioIconButton {
                id: backButton
                objectName: "detailBack"
                anchors.left: parent.left
                anchors.leftMargin: Tokens.spacingSmall
                anchors.verticalCenter: parent.verticalCenter
                icon: "arrow_back"
                onPressed: root.leave()
            }
            Row {
                id: barActions
                anchors.right: parent.right
                anchors.rightMargin: Tokens.spacingSmall
                anchors.verticalCenter: parent.verticalCenter
                RadioIconButton {
                    id: sleepButton
                    objectName: "detailSleepButton"
                    // The icon font has only filled moons: the idle one is drawn as an outline.
                    icon: pageState.timerActive ? "bedtime" : ""
                    color: pageState.timerActive ? Tokens.primary : "white"
                    dot: pageState.timerActive
                    tooltip: "睡眠定时器"
                    onPressed: sleepSheet.show()

                    Item {
                        id: idleMoon
                        objectName: "detailSleepOutline"
                        anchors.centerIn: parent
                        visible: !pageState.timerActive
                        width: sleepButton.size
                        height: sleepButton.size
                        readonly property real radius: width * 0.4
                        readonly property real tipX: width / 2 + radius * 0.5
                        readonly property real tipY: radius * 0.866
                        // Made anew each time this item enters a window: see KitIcon.qml.
                        Repeater {
                            model: idleMoon.Window.window ? 1 : 0
                            Shape {
                                anchors.fill: parent
                                ShapeClipping {}
                                ShapePath {
                                    strokeColor: sleepButton.color
                                    strokeWidth: 1.5
                                    fillColor: "transparent"
                                    joinStyle: ShapePath.RoundJoin
                                    startX: idleMoon.tipX
                                    startY: idleMoon.height / 2 - idleMoon.tipY
                                    PathArc {
                                        x: idleMoon.tipX
                                        y: idleMoon.height / 2 + idleMoon.tipY
                                        radiusX: idleMoon.radius
                                        radiusY: idleMoon.radius
                                        useLargeArc: true
                                        direction: PathArc.Counterclockwise
                                    }
                                    PathArc {
                                        x: idleMoon.tipX
                                        y: idleMoon.height / 2 - idleMoon.tipY
                                        radiusX: idleMoon.radius * 1.05
                                        radiusY: idleMoon.radius * 1.05
                                        direction: PathArc.Clockwise
                                    }
                                }
                            }
                        }
                    }
                }
                RadioIconButton {
                    objectName: "detailInfoButton"
                    icon: "info_outline"
                    onPressed: disclaimer.show(false)
                }
            }
        }

        // The signal bar's room (its badges are drawn over it, or in the app bar when short).
        Item {
            id: signalBar
            width: parent.width
            height: root.badgesInBar ? 0 : Math.max(Tokens.buttonHeight, badges.height + Tokens.spacingSmall)
        }

        ListView {
            id: pager
            objectName: "radioDetailPager"
            width: parent.width
            height: parent.height - appBar.height - signalBar.height - controls.height
            visible: pageState.hasPlayer
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            cacheBuffer: 0
            model: pageState.stations
            onWidthChanged: pageState.requestSettle()
            onCountChanged: pageState.requestSettle()
            onVisibleChanged: pageState.requestSettle()
            onModelChanged: pageState.requestSettle()
            Component.onCompleted: pageState.requestSettle()
            // The learner's drag or flick beats the pager's own move.
            onMovementStarted: {
                pagerMove.stop()
                pageState.swipeStarted()
            }
            // A swipe came to rest: the page in the centre is the learner's choice.
            onMovementEnded: {
                if (!pager.finishing)
                    pageState.swipedTo(pager.indexAt(pager.contentX + pager.width / 2, pager.height / 2))
            }
            // A glide is being ended on its page: the stop halfway is no choice of the learner's.
            property bool finishing: false
            // The way the pages last moved, for the page a glide is on its way to.
            property real lastContentX: 0
            property int heading: 0
            onContentXChanged: {
                if (pager.contentX !== pager.lastContentX)
                    pager.heading = pager.contentX > pager.lastContentX ? 1 : -1
                pager.lastContentX = pager.contentX
            }
            // Ends a glide under way on the page it was going to, the next whole page in the way
            // it moved (a snapping glide goes no further), and takes it as the learner's choice.
            function finishGlide() {
                if (pager.count === 0 || pager.width <= 0)
                    return
                const at = (pager.contentX - pager.originX) / pager.width
                const page = Math.max(0, Math.min(pager.count - 1,
                    pager.heading > 0 ? Math.ceil(at - 0.01) : pager.heading < 0 ? Math.floor(at + 0.01) : Math.round(at)))
                pager.finishing = true
                pager.cancelFlick()
                pager.positionViewAtIndex(page, ListView.Beginning)
                pager.finishing = false
                pageState.swipedTo(page)
            }

            delegate: Flickable {
                id: stationPage
                required property var station
                required property int index
                readonly property color tone: pageState.categoryColor(stationPage.station.category)
                objectName: "radioDetailPage_" + stationPage.index
                width: pager.width
                height: pager.height
                readonly property real margin: root.pageMargin
                contentHeight: Math.max(height, face.height + stationPage.margin * 2)
                interactive: contentHeight > height
                flickableDirection: Flickable.VerticalFlick
                clip: true

                Item {
                    id: face
                    readonly property real cover: root.faceCover
                    readonly property real gap: root.faceGap
                    readonly property real widest: root.faceWidest
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: Math.max(stationPage.margin, (stationPage.height - face.height) / 2)
                    // Side by side, the cover and the words are centred together.
                    width: root.sideBySide ? Math.min(face.widest, face.cover + face.gap + Math.ceil(Math.max(nameWidth.advanceWidth, categoryTag.width)) + 1)
                                           : face.widest

                    // The name's width on one line, in the font the window's text size gives it.
                    TextMetrics {
                        id: nameWidth
                        font: nameProbe.font
                        text: stationPage.station.name
                    }
                    height: root.sideBySide ? Math.max(face.cover, info.implicitHeight) : face.cover + face.gap + info.implicitHeight

                    Rectangle {
                        objectName: "detailCover"
                        x: root.sideBySide ? 0 : (face.width - width) / 2
                        y: root.sideBySide ? (face.height - height) / 2 : 0
                        width: face.cover
                        height: face.cover
                        radius: Math.min(Tokens.radiusXXLarge, face.cover / 4)
                        color: pageState.baseColor()
                        border.width: Tokens.borderWidth
                        border.color: Tokens.alpha(stationPage.tone, 0.4)
                        Text {
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: pageState.categoryIcon(stationPage.station.category)
                            color: stationPage.tone
                            font.family: "Material Icons"
                            font.pixelSize: Math.max(1, face.cover * 0.45)
                        }
                    }
                    Column {
                        id: info
                        x: root.sideBySide ? face.cover + face.gap : 0
                        y: root.sideBySide ? (face.height - height) / 2 : face.cover + face.gap
                        width: face.width - x
                        spacing: root.infoSpacing
                        Text {
                            objectName: "detailStationName"
                            width: info.width
                            textFormat: Text.PlainText
                            text: stationPage.station.name
                            color: "white"
                            horizontalAlignment: root.sideBySide ? Text.AlignLeft : Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: root.tabletLandscape ? Tokens.fontSizeDisplay : Tokens.fontSizeHeadline
                            font.weight: Font.Bold
                            font.family: Tokens.fontFamily
                        }
                        Rectangle {
                            id: categoryTag
                            objectName: "detailCategoryTag"
                            x: root.sideBySide ? 0 : (info.width - width) / 2
                            width: tag.implicitWidth + Tokens.spacingLarge
                            height: tag.implicitHeight + Tokens.spacingSmall
                            radius: height / 2
                            color: Tokens.alpha(stationPage.tone, 0.18)
                            border.width: Tokens.borderWidth
                            border.color: Tokens.alpha(stationPage.tone, 0.5)
                            Text {
                                id: tag
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: stationPage.station.categoryLabel
                                color: stationPage.tone
                                font.pixelSize: Tokens.fontSizeSmall
                                font.weight: Font.DemiBold
                                font.family: Tokens.fontFamily
                            }
                        }
                    }
                }
            }
        }

        // The current station's controls.
        Rectangle {
            id: controls
            width: parent.width
            height: controlColumn.implicitHeight + (root.compact ? Tokens.spacingSmall : Tokens.spacingLarge) * 2
            visible: pageState.hasPlayer
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: pageState.black(0.8) }
            }
            Column {
                id: controlColumn
                anchors.centerIn: parent
                width: Math.min(parent.width - Tokens.spacingLarge * 2, Tokens.contentWidthNarrow)
                spacing: root.compact ? Tokens.spacingSmall : Tokens.spacingLarge

                RadioWaveformVisualizer {
                    id: waveform
                    objectName: "detailWaveform"
                    anchors.horizontalCenter: parent.horizontalCenter
                    controller: root.controller
                    stationId: pageState.currentId
                    color: pageState.currentColor
                    tabletLandscape: root.tabletLandscape
                }

                Row {
                    id: buttons
                    width: parent.width
                    readonly property real slot: width / 5
                    RadioIconButton {
                        objectName: "detailFavorite"
                        width: buttons.slot
                        anchors.verticalCenter: parent.verticalCenter
                        icon: pageState.isFavorite ? "favorite" : "favorite_border"
                        color: pageState.isFavorite ? Tokens.error : pageState.white(0.54)
                        onPressed: pageState.toggleFavorite()
                    }
                    RadioIconButton {
                        objectName: "detailPrevious"
                        width: buttons.slot
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "skip_previous"
                        size: Tokens.iconSizeLarge
                        onPressed: pageState.previous()
                    }
                    Item {
                        width: buttons.slot
                        height: root.playSize
                        anchors.verticalCenter: parent.verticalCenter
                        // The disc glows in the category colour.
                        ShadowOf {
                            target: playDisc
                            shadow: ({color: Tokens.alpha(pageState.currentColor, 0.5), x: 0, y: 0,
                                      blur: Tokens.spacingLarge + Tokens.spacingSmall, spread: Tokens.spacingTiny})
                            cornerRadius: playDisc.width / 2
                        }
                        Rectangle {
                            id: playDisc
                            objectName: "detailPlay"
                            anchors.centerIn: parent
                            width: parent.height
                            height: width
                            radius: width / 2
                            color: "white"
                            LoadingAnimation {
                                objectName: "detailPlayLoading"
                                anchors.centerIn: parent
                                visible: pageState.isLoading
                                size: 0
                                tint: pageState.currentColor
                            }
                            Text {
                                objectName: "detailPlayIcon"
                                anchors.centerIn: parent
                                visible: !pageState.isLoading
                                text: pageState.isPlaying ? "pause" : "play_arrow"
                                color: pageState.currentColor
                                font.family: "Material Icons"
                                font.pixelSize: Tokens.iconSizeLarge
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: pageState.playPause()
                            }
                        }
                    }
                    RadioIconButton {
                        objectName: "detailNext"
                        width: buttons.slot
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "skip_next"
                        size: Tokens.iconSizeLarge
                        onPressed: pageState.next()
                    }
                    RadioIconButton {
                        objectName: "detailList"
                        width: buttons.slot
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "list"
                        color: pageState.white(0.54)
                        onPressed: root.leave()
                    }
                }
            }
        }
    }

    // The signal bar's badges, centred at the top.
    Grid {
        id: badges
        objectName: "detailSignalBar"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.badgesInBar ? (appBar.height - height) / 2 : appBar.height + (signalBar.height - height) / 2
        visible: pageState.hasPlayer
        columns: root.badgesStacked || !timerBadge.visible ? 1 : 2
        columnSpacing: Tokens.spacingMedium
        rowSpacing: Tokens.spacingTiny
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter
        Rectangle {
            id: stereoBadge
            width: stereo.implicitWidth + Tokens.spacingLarge
            height: stereo.implicitHeight + Tokens.spacingSmall
            radius: height / 2
            color: pageState.white(0.08)
            Row {
                id: stereo
                anchors.centerIn: parent
                spacing: Tokens.spacingTiny
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "sensors"
                    color: Tokens.right
                    font.family: "Material Icons"
                    font.pixelSize: Tokens.iconSizeSmall
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "STEREO"
                    color: Tokens.right
                    font.pixelSize: Tokens.fontSizeCaption
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
            }
        }
        Rectangle {
            id: timerBadge
            objectName: "detailTimerBadge"
            visible: pageState.timerActive
            width: timerRow.implicitWidth + Tokens.spacingLarge
            height: timerRow.implicitHeight + Tokens.spacingSmall
            radius: height / 2
            color: Tokens.alpha(Tokens.primary, 0.25)
            Row {
                id: timerRow
                anchors.centerIn: parent
                spacing: Tokens.spacingTiny
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "timer"
                    color: "white"
                    font.family: "Material Icons"
                    font.pixelSize: Tokens.iconSizeSmall
                }
                Text {
                    objectName: "detailTimerText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: pageState.remainingTime
                    color: "white"
                    font.pixelSize: Tokens.fontSizeSmall
                    font.weight: Font.Bold
                    font.family: "Courier"
                }
            }
        }
    }

    NumberAnimation {
        id: pagerMove
        target: pager
        property: "contentX"
        duration: pageState.pagerMoveMs
        easing.type: Easing.OutQuart
    }

    RadioSleepTimerDialog {
        id: sleepSheet
        timer: pageState.sleepTimer
        onStarted: minutes => snackbar.show("定时器已设置", pageState.sleepTimer ? pageState.sleepTimer.startedMessage(minutes) : "")
    }

    RadioLegalDisclaimerDialog {
        id: disclaimer
        controller: root.controller
    }

    RadioSnackbar {
        id: snackbar
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Tokens.spacingLarge
        width: Math.min(root.width - Tokens.spacingLarge * 2, Tokens.contentWidthNarrow)
        color: Tokens.alpha(Tokens.primary, 0.9)
        textColor: "white"
        icon: "check_circle"
    }
}
