pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Walkman

// The walkman: the turning record, the current word's card, the playlist position and the
// floating control bar; the settings sheet, the study settings, the word picker and, with no
// words, the word-book selector. A vertical fling over the record switches the word. Leaving the
// page (its route closes) stops playback.
AppPage {
    id: root
    title: "随身听"
    appBar.objectName: "appBar"
    hasLeadingHandler: true
    onBackPressed: Router.back()
    actions: [
        UnifiedAppBarButton {
            objectName: "walkmanSettingsButton"
            icon: "tune"
            iconFamily: "Material Icons"
            tooltip: "随身听设置"
            onPressed: root.openSettings()
        },
        UnifiedAppBarButton {
            objectName: "studySettingsButton"
            icon: "settings"
            iconFamily: "Material Icons"
            tooltip: "学习设置"
            onPressed: root.controller.openStudySettings()
        },
        UnifiedAppBarButton {
            objectName: "wordListButton"
            icon: "list"
            iconFamily: "Material Icons"
            tooltip: "选择单词"
            onPressed: root.controller.openWordPicker()
        }
    ]

    required property WalkmanController controller
    required property RouteContext route

    readonly property bool largeScreen: Screens.isLargeScreen
    readonly property bool tabletLandscape: Screens.isTabletLandscape
    readonly property var metrics: root.controller.layoutMetrics(root.largeScreen)
    readonly property var emptyMetrics: root.controller.layoutMetrics(root.tabletLandscape)

    function openSettings() { settingsSheet.open() }

    Item {
        id: content
        anchors.fill: parent

        PageLoading {
            objectName: "walkmanLoading"
            visible: root.controller.contentView === "loading"
            message: "正在加载今日新学词..."
        }

        // No words today; on a window too short for it, it scrolls from its top.
        Flickable {
            id: emptyStateScroller
            objectName: "walkmanEmptyStateScroller"
            anchors.fill: parent
            visible: root.controller.contentView === "empty"
            contentWidth: width
            contentHeight: Math.max(height, emptyStateColumn.implicitHeight + 2 * Tokens.spacingLarge)
            interactive: emptyStateScroller.contentHeight > emptyStateScroller.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: emptyStateColumn
                objectName: "walkmanEmptyState"
                x: (emptyStateScroller.width - width) / 2
                y: (emptyStateScroller.contentHeight - height) / 2
                spacing: Tokens.spacingLarge
                AppIcon {
                    objectName: "walkmanEmptyIcon"
                    Layout.alignment: Qt.AlignHCenter
                    name: "music_off"
                    size: root.emptyMetrics.emptyIconSize
                    // The border colour sinks into the dark page; there the icon takes the
                    // secondary text's grey, a little fainter than the hint under it.
                    color: Tokens.dark ? Tokens.alpha(Tokens.secondaryText, 0.7) : Tokens.border
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "暂无选择词书"
                    textFormat: Text.PlainText
                    color: Tokens.text
                    font.bold: true
                    font.pixelSize: root.emptyMetrics.emptyTitleSize
                    font.family: Tokens.fontFamily
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "请选择一本词书"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    color: Tokens.secondaryText
                    font.pixelSize: root.emptyMetrics.emptyHintSize
                    font.family: Tokens.fontFamily
                    lineHeight: 1.6
                }
                KitButton {
                    objectName: "chooseBookButton"
                    Layout.alignment: Qt.AlignHCenter
                    text: "选择词书"
                    font.weight: Font.Normal
                    onClicked: root.controller.openWordPicker()
                    background: Rectangle {
                        radius: Tokens.radiusMedium
                        color: Tokens.primary
                    }
                    contentItem: Row {
                        spacing: Tokens.spacingSmall
                        AppIcon {
                            objectName: "chooseBookIcon"
                            anchors.verticalCenter: parent.verticalCenter
                            name: "menu_book"
                            size: Tokens.iconSizeMedium
                            color: "white"
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "选择词书"
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: Tokens.fontSizeBody
                            font.family: Tokens.fontFamily
                        }
                    }
                }
            }
        }

        // The player, phone or large screen; a fling over the record switches the word.
        Item {
            id: player
            objectName: "walkmanPlayer"
            anchors.fill: parent
            visible: root.controller.contentView === "player"

            // The player stays from word to word: each word, whether switched by the buttons, a
            // fling or the playback going on, shows its cards from the top of the scroll.
            Connections {
                target: root.controller
                function onCurrentIndexChanged() {
                    for (const scroll of [phoneFlick, largeFlick]) {
                        scroll.cancelFlick()
                        scroll.contentY = scroll.originY
                    }
                }
            }

            // Phone: one scrolling column with the bar over its bottom.
            Flickable {
                id: phoneFlick
                objectName: "phoneLayout"
                visible: !root.largeScreen
                anchors.fill: parent
                contentHeight: phoneColumn.implicitHeight + Tokens.spacingXLarge + root.metrics.contentBottom
                interactive: !recordPress.active
                clip: true
                ColumnLayout {
                    id: phoneColumn
                    x: Tokens.spacingXXLarge
                    y: Tokens.spacingXLarge
                    width: phoneFlick.width - 2 * Tokens.spacingXXLarge
                    spacing: 0
                    RecordPlayer {
                        objectName: "recordPlayer"
                        Layout.alignment: Qt.AlignHCenter
                        controller: root.controller
                        largeLayout: false
                        WordFling {}
                        // While a press rests on the record the column leaves the drag to the fling.
                        PointHandler {
                            id: recordPress
                        }
                    }
                    // The record's box is wider than a phone's column; the cards keep to the column.
                    WordInfo {
                        objectName: "wordInfo"
                        Layout.fillWidth: true
                        Layout.maximumWidth: phoneColumn.width
                        Layout.topMargin: Tokens.spacingHuge + Tokens.spacingTiny
                        controller: root.controller
                        largeLayout: false
                        onTap: root.controller.tapWord()
                    }
                    WalkmanProgress {
                        objectName: "walkmanProgress"
                        Layout.fillWidth: true
                        Layout.maximumWidth: phoneColumn.width
                        Layout.topMargin: Tokens.spacingXXLarge
                        controller: root.controller
                        largeLayout: false
                    }
                }
            }

            // Large screen: two panes 2 : 3 with a divider, the bar over the right pane.
            Row {
                objectName: "largeLayout"
                visible: root.largeScreen
                anchors.fill: parent
                Item {
                    id: leftPane
                    width: (player.width - Tokens.borderWidth) * 2 / 5
                    height: player.height
                    // A drag over the record's pane switches the word; the right pane's cards
                    // scroll under a drag, as the phone's column does, while they are taller than it.
                    WordFling {}
                    RecordPlayer {
                        objectName: "recordPlayerLarge"
                        anchors.centerIn: parent
                        controller: root.controller
                        largeLayout: true
                    }
                }
                Rectangle {
                    width: Tokens.borderWidth
                    height: player.height
                    color: Tokens.border
                }
                Item {
                    id: rightPane
                    width: player.width - leftPane.width - Tokens.borderWidth
                    height: player.height
                    // Cards that fit the pane do not scroll: there a drag over them switches the word.
                    WordFling {
                        enabled: !largeFlick.interactive
                    }
                    Flickable {
                        id: largeFlick
                        objectName: "largeScroll"
                        anchors.fill: parent
                        contentHeight: largeColumn.implicitHeight + Tokens.spacingXXLarge + root.metrics.contentBottom
                        interactive: largeFlick.contentHeight > largeFlick.height
                        clip: true
                        ColumnLayout {
                            id: largeColumn
                            x: Tokens.spacingHuge
                            y: Tokens.spacingXXLarge
                            width: largeFlick.width - 2 * Tokens.spacingHuge
                            spacing: Tokens.spacingHuge
                            WordInfo {
                                objectName: "wordInfoLarge"
                                Layout.fillWidth: true
                                controller: root.controller
                                largeLayout: true
                                onTap: root.controller.tapWord()
                            }
                            WalkmanProgress {
                                objectName: "walkmanProgressLarge"
                                Layout.fillWidth: true
                                controller: root.controller
                                largeLayout: true
                            }
                        }
                    }
                }
            }

            // The floating control bar: previous, play, next.
            Rectangle {
                objectName: "controlBar"
                readonly property real inset: root.metrics.barInset
                x: root.largeScreen ? rightPane.x + inset : inset
                width: (root.largeScreen ? rightPane.width : player.width) - 2 * inset
                height: barRow.implicitHeight + 2 * Tokens.spacingMedium
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Tokens.spacingXLarge
                radius: root.metrics.barRadius
                color: Tokens.card
                border.width: Tokens.borderWidth
                border.color: Tokens.border

                RowLayout {
                    id: barRow
                    anchors.fill: parent
                    anchors.leftMargin: root.metrics.barInset
                    anchors.rightMargin: root.metrics.barInset
                    ControlButton {
                        objectName: "previousButton"
                        iconSize: root.metrics.controlIconSize
                        cornerRadius: root.metrics.controlRadius
                        glyph: "skip_previous"
                        onActivated: root.controller.previousWord()
                    }
                    Item { Layout.fillWidth: true }
                    Item {
                        objectName: "playButton"
                        readonly property real side: root.metrics.playIconSize + 2 * root.metrics.playPadding
                        implicitWidth: side
                        implicitHeight: side
                        ShadowOf {
                            target: playFill
                            shadow: ({color: Tokens.alpha(Tokens.primary, 0.4), x: 0, y: 4, blur: 12, spread: 0})
                            cornerRadius: playFill.radius
                        }
                        // A circle turned is the same circle: its top-to-bottom gradient turned by
                        // -45° runs from the top left to the bottom right.
                        Rectangle {
                            id: playFill
                            anchors.fill: parent
                            radius: width / 2
                            rotation: -45
                            antialiasing: true
                            gradient: Gradient {
                                GradientStop { position: 0; color: Tokens.primary }
                                GradientStop { position: 1; color: Tokens.secondary }
                            }
                        }
                        AppIcon {
                            objectName: "playIcon"
                            anchors.centerIn: parent
                            name: root.controller.isPlaying ? "pause" : "play_arrow"
                            size: root.metrics.playIconSize
                            color: "white"
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.togglePlayback()
                        }
                    }
                    Item { Layout.fillWidth: true }
                    ControlButton {
                        objectName: "nextButton"
                        iconSize: root.metrics.controlIconSize
                        cornerRadius: root.metrics.controlRadius
                        glyph: "skip_next"
                        onActivated: root.controller.nextWord()
                    }
                }
            }
        }
    }

    // A vertical drag that switches the word when it ends, by its speed.
    component WordFling: DragHandler {
        id: fling
        target: null
        xAxis.enabled: false
        onActiveChanged: {
            if (!fling.active)
                root.controller.flingEnded(fling.centroid.velocity.y)
        }
    }

    component ControlButton: Rectangle {
        id: button
        property string glyph: ""
        property real iconSize: Tokens.iconSizeLarge
        property real cornerRadius: Tokens.radiusXLarge
        signal activated()
        implicitWidth: button.iconSize + 2 * Tokens.spacingMedium
        implicitHeight: button.implicitWidth
        radius: button.cornerRadius
        color: Tokens.alpha(Tokens.primary, 0.08)
        AppIcon {
            anchors.centerIn: parent
            name: button.glyph
            size: button.iconSize
            color: Tokens.primary
        }
        MouseArea {
            anchors.fill: parent
            onClicked: button.activated()
        }
    }

    // Over the whole page, bar included.
    WalkmanSettingsBottomSheet {
        id: settingsSheet
        objectName: "walkmanSettingsSheet"
        parent: root
        z: 1
        anchors.fill: parent
        controller: root.controller
    }
}
