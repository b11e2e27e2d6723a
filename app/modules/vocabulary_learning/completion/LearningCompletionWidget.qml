import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.VocabularyLearning

// The screen that closes a learning session, over the session page's own background: the trophy,
// the title and encouraging line, the number of words and the buttons, sharing the height by
// parts (3 space, 8 trophy, 1, title, 1, statistics, 2, buttons, 2), with confetti over all of it.
// On a large screen the content is centred and at most 600 wide. On a window too short for it
// the parts keep a small share each and the content scrolls, so every button stays in reach. A
// failed share shows a red snackbar at the bottom for 2 s.
Item {
    id: root
    objectName: "learningCompletionWidget"

    required property LearningCompletion completion
    // A fixed seed for the confetti (pictures and tests); 0 draws a random one.
    property int confettiSeed: 0
    // Whether displayed frames move the screen; a test that steps it by hand turns this off.
    property bool animate: true
    readonly property alias widgetState: timelines

    readonly property bool large: Screens.isLargeScreen
    readonly property real sidePadding: root.large ? 48 : 24
    readonly property real bottomPadding: 24
    readonly property int flexParts: 17
    // The least height of one part when the window is short (the trophy keeps 8 of them).
    readonly property real minimumUnit: 8

    LearningCompletionWidgetState {
        id: timelines
    }
    Component.onCompleted: timelines.start()

    FrameAnimation {
        running: root.visible && root.animate
        onTriggered: timelines.advanceFrame()
    }

    Flickable {
        id: scroller
        objectName: "completionScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height + root.bottomPadding
        interactive: scroller.contentHeight > scroller.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Item {
            id: content
            objectName: "completionContent"
            width: root.large ? Math.min(600, root.width - 2 * root.sidePadding) : root.width - 2 * root.sidePadding
            height: Math.max(root.height - root.bottomPadding, content.fixedHeight + root.flexParts * root.minimumUnit)
            x: (root.width - width) / 2
            opacity: timelines.fade

            readonly property real fixedHeight: titleSection.height + statsCard.height + buttons.height
            readonly property real unit: Math.max(0, content.height - content.fixedHeight) / root.flexParts

            Item {
                id: iconArea
                objectName: "celebrationArea"
                y: 3 * content.unit
                width: content.width
                height: 8 * content.unit
                CelebrationIconWidget {
                    id: trophy
                    anchors.centerIn: parent
                    scaleValue: timelines.scale
                    burst: timelines.confetti
                    // Scaled down to fit its share of the height.
                    transform: Scale {
                        origin.x: trophy.width / 2
                        origin.y: trophy.height / 2
                        xScale: Math.min(1, iconArea.height / trophy.height, iconArea.width / trophy.width)
                        yScale: Math.min(1, iconArea.height / trophy.height, iconArea.width / trophy.width)
                    }
                }
            }

            Column {
                id: titleSection
                objectName: "titleSection"
                y: iconArea.y + iconArea.height + content.unit
                width: content.width
                spacing: Tokens.spacingSmall
                transform: Translate { y: timelines.slideOffset * titleSection.height }

                GradientTextItem {
                    objectName: "completionTitle"
                    width: parent.width
                    height: implicitHeight
                    text: root.completion?.title ?? ""
                    font.family: Tokens.fontFamily
                    font.pixelSize: 28
                    font.weight: Font.Black
                    font.letterSpacing: -0.3
                    lineHeight: 1.2
                    startColor: Tokens.primary
                    endColor: Tokens.secondary
                }
                // The encouraging line in a pill, only as wide as it needs.
                Rectangle {
                    objectName: "subtitlePill"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, pillRow.implicitWidth + 2 * Tokens.spacingLarge)
                    height: pillRow.implicitHeight + 2 * Tokens.spacingMedium
                    radius: Tokens.radiusLarge
                    color: Tokens.alpha(Tokens.primary, 0.12)
                    border.width: 1
                    border.color: Tokens.alpha(Tokens.primary, 0.2)
                    Row {
                        id: pillRow
                        anchors.centerIn: parent
                        spacing: Tokens.spacingSmall
                        readonly property real textRoom: titleSection.width - 2 * Tokens.spacingLarge - 2 * 16 - 2 * Tokens.spacingSmall
                        VocabularyIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "auto_awesome"
                            size: 16
                            color: Tokens.alpha(Tokens.primary, 0.8)
                        }
                        Text {
                            id: subtitle
                            objectName: "completionSubtitle"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, pillRow.textRoom)
                            text: root.completion?.subtitle ?? ""
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            // Three lines at most at the usual text size; never cut, it wraps on
                            // at a larger one.
                            wrapMode: Text.Wrap
                            lineHeight: 1.4
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            font.weight: Font.DemiBold
                            color: Tokens.alpha(Tokens.primary, 0.9)
                        }
                        VocabularyIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "auto_awesome"
                            size: 16
                            color: Tokens.alpha(Tokens.primary, 0.8)
                        }
                    }
                }
            }

            LearningStatsCard {
                id: statsCard
                y: titleSection.y + titleSection.height + content.unit
                width: content.width
                height: implicitHeight
                totalCount: root.completion?.totalCount ?? 0
                label: root.completion?.countLabel ?? ""
                slideOffset: timelines.slideOffset
                stats: timelines.stats
            }

            ActionButtonsWidget {
                id: buttons
                y: statsCard.y + statsCard.height + 2 * content.unit
                width: content.width
                height: implicitHeight
                completion: root.completion
                slideOffset: timelines.slideOffset
                stats: timelines.stats
            }
        }
    }

    FallingConfettiWidget {
        objectName: "fullScreenConfetti"
        anchors.fill: parent
        seed: root.confettiSeed
        animate: root.animate
    }

    // The share-failure message.
    Popup {
        id: snackbar
        objectName: "shareErrorSnackbar"
        property string title
        property string message

        parent: Overlay.overlay
        modal: false
        focus: false
        closePolicy: Popup.NoAutoClose
        width: parent ? parent.width - 2 * Tokens.spacingLarge : 360
        x: Tokens.spacingLarge
        y: parent ? parent.height - snackbar.height - Tokens.spacingLarge : 0
        padding: Tokens.spacingMedium
        background: Rectangle {
            radius: Tokens.radiusMedium
            color: Tokens.materialErrorDeep
        }
        contentItem: Column {
            spacing: Tokens.spacingTiny
            Text {
                objectName: "snackbarTitle"
                width: parent.width
                text: snackbar.title
                textFormat: Text.PlainText
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                font.bold: true
                color: "white"
            }
            Text {
                objectName: "snackbarMessage"
                width: parent.width
                text: snackbar.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: "white"
            }
        }
        Timer {
            id: snackbarTimer
            onTriggered: snackbar.close()
        }
    }
    Connections {
        target: LearningShareNotices
        function onShareFailed(title: string, message: string, durationMs: int) {
            snackbar.title = title
            snackbar.message = message
            snackbarTimer.interval = durationMs
            snackbar.open()
            snackbarTimer.restart()
        }
    }
}
