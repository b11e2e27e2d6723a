pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.VocabularyLearning

// A flash-card session: loading, the empty states, the card stack with its buttons and the
// completion, chosen from the controller's state. Every control hands its action to the
// controller; the app bar opens the brainwash dialog.
AppPage {
    id: root
    objectName: "flashcardLearningPage"
    appBar.objectName: "flashcardAppBar"
    title: root.controller.isSentenceMode ? "句子闪卡" : "单词闪卡"
    hasLeadingHandler: true
    onBackPressed: root.controller.back()
    actions: [
        UnifiedAppBarButton {
            objectName: "flashcardSlashTile"
            icon: "斩"
            tooltip: "斩词"
            onPressed: {
                if (root.controller.cardCount > 0 && !root.controller.isCompleted)
                    root.controller.slash()
            }
        },
        UnifiedAppBarButton {
            objectName: "flashcardFeedbackButton"
            icon: "warning"
            iconFamily: "Material Icons"
            tooltip: "反馈错误"
            onPressed: root.controller.showFeedback()
        },
        UnifiedAppBarButton {
            objectName: "flashcardBrainwashButton"
            icon: "psychology"
            iconFamily: "Material Icons"
            tooltip: "单词洗脑"
            color: root.brainwashOn ? Tokens.primary : Tokens.secondaryText
            onPressed: root._showBrainwashSettings()
        }
    ]

    required property FlashcardController controller
    required property RouteContext route

    ModulePalette { id: moduleColors; source: ":/vocabulary_learning/palette.json" }

    readonly property string view: root.controller.isLoading ? "loading"
        : root.controller.emptyReason >= 0 ? "empty"
        : !root.controller.hasWords ? "plainEmpty"
        : root.controller.cardCount === 0 ? "preparing"
        : root.controller.isCompleted ? "completion" : "cards"
    readonly property bool large: Screens.isLargeScreen
    readonly property bool brainwashOn: root.controller.brainwash.isBrainwashMode
    // The least height of the narrow layout's card: what its front needs (word or sentence,
    // handwriting, pronunciation, stress and speaker), and never below 320, so it stays whole
    // on a short window or at a large text size, and the column scrolls.
    readonly property real narrowCardFloor: Math.max(320, root.cardFrontNeeds)
    // What the current card's front needs, kept while the next card view is made.
    property real cardFrontNeeds: 0
    // The learner's switch "flashcardFrontShowChinese", read again whenever the study settings
    // change, so the cards on screen follow it too.
    readonly property bool frontShowsChinese: {
        void ProgressiveStageRules.sharingOn
        return root.controller.frontShowsChinese()
    }

    function _showBrainwashSettings() {
        brainwashDialog.open()
    }

    BrainwashSettingsDialog {
        id: brainwashDialog
        controller: root.controller
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: content
            Layout.fillWidth: true
            Layout.fillHeight: true

            PageLoading {
                objectName: "flashcardLoading"
                anchors.fill: parent
                visible: root.view === "loading" || root.view === "preparing"
                message: root.view === "loading" ? "正在加载学习内容..." : "正在准备闪卡..."
                size: 2
            }

            Repeater {
                model: root.view === "empty" || root.view === "plainEmpty" ? 1 : 0
                delegate: LearningEmptyState {
                    id: empty
                    objectName: "flashcardEmptyState"
                    width: content.width
                    height: content.height
                    readonly property var info: root.controller.emptyState
                    type: empty.info.type ?? 0
                    isReviewMode: root.controller.isReviewMode
                    title: empty.info.title ?? ""
                    subtitle: empty.info.subtitle ?? ""
                    icon: empty.info.icon ?? ""
                    iconColors: empty.info.icon ? [Tokens.primary, Tokens.secondary] : []
                    primaryButtonText: empty.info.primaryButtonText ?? ""
                    hasAdjustTarget: empty.info.hasAdjustTarget ?? false
                    onReturnRequested: root.controller.back()
                    onAdjustTarget: root.controller.openStudySettings()
                }
            }

            Repeater {
                // The record is the model: the screen keeps the one it was made for until the
                // Repeater drops it, and never reads a record that has gone.
                model: root.view === "completion" && root.controller.completion ? [root.controller.completion] : []
                delegate: LearningCompletionWidget {
                    id: flashcardCompletionView
                    objectName: "flashcardCompletion"
                    width: content.width
                    height: content.height
                    required property LearningCompletion modelData
                    completion: flashcardCompletionView.modelData
                }
            }

            // The card area: wide, a centred block with the action panel at the right; narrow, the
            // stack over the free height with floating buttons and the bottom bar.
            Item {
                id: cardArea
                objectName: "flashcardCardArea"
                anchors.fill: parent
                visible: root.view === "cards"

                RowLayout {
                    visible: root.large
                    anchors.centerIn: parent
                    width: Math.min(1100, parent.width - 2 * Tokens.spacingLarge)
                    height: parent.height - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingXLarge

                    Flickable {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        contentHeight: wideColumn.implicitHeight
                        // Clipped only while it scrolls: a card dragged aside would be cut at the
                        // column's edge.
                        clip: contentHeight > height
                        boundsBehavior: Flickable.StopAtBounds
                        interactive: contentHeight > height
                        ColumnLayout {
                            id: wideColumn
                            width: parent.width
                            spacing: Tokens.spacingLarge
                            ProgressLine {
                                Layout.fillWidth: true
                                index: root.controller.currentIndex
                                count: root.controller.cardCount
                                progress: root.controller.progress
                            }
                            Item {
                                Layout.alignment: Qt.AlignHCenter
                                Layout.preferredWidth: 360
                                Layout.preferredHeight: 400
                                Repeater {
                                    model: root.large && root.view === "cards" ? 1 : 0
                                    delegate: cardStack
                                }
                            }
                            Hint {
                                Layout.fillWidth: true
                                objectName: "flashcardCardHint"
                                icon: "swipe"
                                text: "点击翻转 • 左滑不认识 • 右滑认识"
                            }
                        }
                    }

                    ColumnLayout {
                        objectName: "flashcardActionPanel"
                        Layout.preferredWidth: 240
                        Layout.maximumWidth: 240
                        Layout.alignment: Qt.AlignVCenter
                        spacing: Tokens.spacingMedium
                        RowLayout {
                            spacing: Tokens.spacingSmall
                            VocabularyIcon { name: "touch_app"; size: 20; color: Tokens.primary }
                            Text {
                                text: "快速操作"
                                textFormat: Text.PlainText
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeMedium
                                font.bold: true
                                color: Tokens.text
                            }
                        }
                        PanelButton {
                            objectName: "flashcardPanelSlash"
                            icon: "bolt"; title: "斩词"; subtitle: "标记为已掌握"; tone: moduleColors.color("slashDeepOrange")
                            active: !root.controller.isCompleted && root.controller.cardCount > 0
                            onTapped: root.controller.slash()
                        }
                        PanelButton {
                            objectName: "flashcardPanelKnown"
                            icon: "check"; title: "认识"; subtitle: "已掌握此单词"; tone: Tokens.materialRight
                            active: !root.controller.isCompleted
                            onTapped: root.controller.handleSwipeRight()
                        }
                        PanelButton {
                            objectName: "flashcardPanelUnknown"
                            icon: "close"; title: "不认识"; subtitle: "需继续学习"; tone: Tokens.materialWrong
                            active: !root.controller.isCompleted
                            onTapped: root.controller.handleSwipeLeft()
                        }
                        PanelButton {
                            objectName: "flashcardPanelPrevious"
                            icon: "undo"; title: "上一张"; subtitle: "返回上一张"; tone: Tokens.materialFair
                            active: root.controller.canGoBack
                            onTapped: root.controller.goToPreviousCard()
                        }
                    }
                }

                // On a window too short for a readable card under the bar the whole column
                // scrolls, by a drag beside the card or the wheel; the floating buttons go with it.
                Flickable {
                    id: narrowScroll
                    objectName: "flashcardNarrowScroll"
                    visible: !root.large
                    anchors.fill: parent
                    contentWidth: width
                    contentHeight: narrowContent.height
                    // Clipped only while it scrolls: a card dragged aside would be cut at the edge.
                    clip: contentHeight > height
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentHeight > height

                    Item {
                        id: narrowContent
                        width: narrowScroll.width
                        height: Math.max(narrowScroll.height, narrowColumn.implicitHeight + Tokens.spacingMedium)

                        ColumnLayout {
                            id: narrowColumn
                            anchors.fill: parent
                            anchors.topMargin: Tokens.spacingMedium
                            spacing: Tokens.spacingMedium
                            ProgressLine {
                                Layout.fillWidth: true
                                index: root.controller.currentIndex
                                count: root.controller.cardCount
                                progress: root.controller.progress
                                Layout.leftMargin: Tokens.spacingLarge
                                Layout.rightMargin: Tokens.spacingLarge
                            }
                            Item {
                                id: narrowStack
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Layout.minimumHeight: root.narrowCardFloor
                                Layout.leftMargin: 40
                                Layout.rightMargin: 40
                                Repeater {
                                    model: !root.large && root.view === "cards" ? 1 : 0
                                    delegate: cardStack
                                }
                            }
                            Hint {
                                Layout.fillWidth: true
                                objectName: "flashcardHelpHint"
                                icon: "touch_app"
                                text: "点击翻转 • 左滑未掌握 • 右滑已掌握"
                            }
                            RowLayout {
                                objectName: "flashcardBottomBar"
                                Layout.fillWidth: true
                                // As tall as its tallest button: the buttons fill the row's
                                // height, and the row leaves the column's spare height to the
                                // card (a row of filling items would take a share of it).
                                Layout.fillHeight: false
                                Layout.margins: Tokens.spacingMedium
                                spacing: Tokens.spacingMedium
                                NavButton {
                                    objectName: "flashcardFlipButton"
                                    label: "翻转"; icon: "flip"; tone: Tokens.tone("blue")
                                    toggles: true
                                    active: !root.controller.isCompleted
                                    onTapped: root.controller.toggleCard()
                                }
                                NavButton {
                                    objectName: "flashcardUnknownButton"
                                    label: "不认识"; icon: "close"; tone: Tokens.materialWrong
                                    active: !root.controller.isCompleted
                                    onTapped: root.controller.handleSwipeLeft()
                                }
                                NavButton {
                                    objectName: "flashcardKnownButton"
                                    label: "认识"; icon: "check"; tone: Tokens.primary; isPrimary: true
                                    active: !root.controller.isCompleted
                                    onTapped: root.controller.handleSwipeRight()
                                }
                            }
                        }

                        Column {
                            anchors.right: parent.right
                            anchors.rightMargin: Tokens.spacingSmall
                            y: narrowColumn.y + narrowStack.y + narrowStack.height - height - Tokens.spacingMedium
                            spacing: Tokens.spacingMedium
                            CircleButton {
                                objectName: "flashcardFloatingSlash"
                                icon: "bolt"; tooltip: "斩词"; tone: moduleColors.color("slashDeepOrange")
                                active: !root.controller.isCompleted && root.controller.cardCount > 0
                                onTapped: root.controller.slash()
                            }
                            CircleButton {
                                objectName: "flashcardFloatingPrevious"
                                icon: "undo"; tooltip: "上一张"; tone: Tokens.materialFair
                                active: root.controller.canGoBack
                                onTapped: root.controller.goToPreviousCard()
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: cardStack
        Item {
            id: stack
            objectName: "flashcardStack"
            // Made by a Repeater in the place it fills.
            width: stack.parent ? stack.parent.width : 0
            height: stack.parent ? stack.parent.height : 0
            readonly property int index: root.controller.currentIndex
            readonly property int count: root.controller.cardCount
            readonly property var current: root.controller.currentCard
            // Painted in turn: the next card, the one after it, then the current card on top.
            FlashcardWidget {
                objectName: "flashcardBehind1"
                visible: stack.index < stack.count - 1
                anchors.fill: parent
                scale: 0.92
                opacity: 0.4
                // Moved down by 8 (a fill ignores y).
                anchors.topMargin: 8
                anchors.bottomMargin: -8
                // Read again whenever the card on top changes: a slash changes the deck under the same index.
                flashcard: visible && stack.current ? root.controller.cardAt(stack.index + 1) : ({})
                isInteractive: false
                isSentenceMode: root.controller.isSentenceMode
                frontShowChinese: root.frontShowsChinese
            }
            FlashcardWidget {
                objectName: "flashcardBehind2"
                visible: stack.index < stack.count - 2
                anchors.fill: parent
                scale: 0.84
                opacity: 0.2
                // Moved down by 16 (a fill ignores y).
                anchors.topMargin: 16
                anchors.bottomMargin: -16
                flashcard: visible && stack.current ? root.controller.cardAt(stack.index + 2) : ({})
                isInteractive: false
                isSentenceMode: root.controller.isSentenceMode
                frontShowChinese: root.frontShowsChinese
            }
            Repeater {
                // A new card view for each position (and each card at it).
                model: stack.current.id !== undefined ? [stack.index + ":" + stack.current.id] : []
                delegate: FlashcardWidget {
                    id: currentCard
                    objectName: "flashcardCurrent"
                    width: stack.width
                    height: stack.height
                    flashcard: root.controller.currentCard
                    isInteractive: !root.brainwashOn
                    isSentenceMode: root.controller.isSentenceMode
                    flipTrigger: root.controller.flipTrigger
                    frontShowChinese: root.frontShowsChinese
                    morphologyEnabled: ProgressiveStageRules.morphologyOn
                    // Announced on every change of the study settings, also while this card shows.
                    sharingEnabled: ProgressiveStageRules.sharingOn
                    hasPlayAudio: true
                    hasPlayExampleAudio: true
                    onSwipeLeft: root.controller.handleSwipeLeft()
                    onSwipeRight: root.controller.handleSwipeRight()
                    onPlayAudio: root.controller.playWord()
                    onPlayExampleAudio: root.controller.playExample()
                    onFlippedToBack: root.controller.flippedToBack()
                    onFrontNeedsChanged: root.cardFrontNeeds = currentCard.frontNeeds
                }
            }
        }
    }

    component ProgressLine: RowLayout {
        id: progressLine
        property int index
        property int count
        property real progress
        objectName: "flashcardProgress"
        spacing: Tokens.spacingMedium
        Text {
            objectName: "flashcardProgressText"
            text: (progressLine.index + 1) + "/" + progressLine.count
            textFormat: Text.PlainText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            font.bold: true
            color: Tokens.text
        }
        Rectangle {
            Layout.fillWidth: true
            height: 6
            radius: Tokens.radiusTiny
            color: Tokens.alpha(Tokens.primary, 0.15)
            Rectangle {
                objectName: "flashcardProgressBar"
                width: parent.width * Math.max(0, Math.min(1, progressLine.progress))
                height: parent.height
                radius: parent.radius
                color: Tokens.primary
            }
        }
    }

    // One line, cut with an ellipsis where it does not fit: its own length never widens the
    // column it stands in.
    component Hint: Item {
        id: hint
        property string icon
        property string text
        implicitHeight: hintRow.implicitHeight
        Row {
            id: hintRow
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Tokens.spacingSmall
            VocabularyIcon {
                id: hintIcon
                anchors.verticalCenter: parent.verticalCenter
                name: hint.icon
                size: 16
                color: Tokens.secondaryText
            }
            Text {
                objectName: hint.objectName + "Text"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, hint.width - 2 * Tokens.spacingLarge - hintIcon.width - hintRow.spacing))
                text: hint.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.secondaryText
            }
        }
    }

    component PanelButton: Rectangle {
        id: panel
        property string icon
        property string title
        property string subtitle
        property color tone
        property bool active: true
        signal tapped()
        Layout.fillWidth: true
        // 64 high, or as high as the title and subtitle need at a large text size.
        implicitHeight: Math.max(64, panelRow.implicitHeight + 2 * Tokens.spacingMedium)
        radius: Tokens.radiusLarge
        color: Tokens.alpha(panel.tone, 0.1)
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(panel.tone, 0.4)
        opacity: panel.active ? 1 : 0.5
        RowLayout {
            id: panelRow
            anchors.fill: parent
            anchors.margins: Tokens.spacingMedium
            spacing: Tokens.spacingMedium
            VocabularyIcon { name: panel.icon; size: 28; color: panel.tone }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                // The texts fill the column: a column of texts that do not cannot grow, and the
                // four buttons' titles would stand at different places.
                Text {
                    Layout.fillWidth: true
                    text: panel.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                    font.bold: true
                    color: Tokens.text
                }
                Text {
                    Layout.fillWidth: true
                    text: panel.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                    color: Tokens.secondaryText
                }
            }
            VocabularyIcon { name: "chevron_right"; size: 20; color: Tokens.secondaryText }
        }
        MouseArea {
            anchors.fill: parent
            enabled: panel.active
            onClicked: panel.tapped()
            // The card beside the button moves on with its click: the second click of a double
            // click is no click of its own, or it would act on a card the learner never saw.
            onDoubleClicked: {}
        }
    }

    component CircleButton: Rectangle {
        id: circle
        property string icon
        property string tooltip
        property color tone
        property bool active: true
        signal tapped()
        width: 52
        height: 52
        radius: width / 2
        color: circle.tone
        opacity: circle.active ? 1 : 0.4
        VocabularyIcon {
            anchors.centerIn: parent
            name: circle.icon
            size: 26
        }
        MouseArea {
            anchors.fill: parent
            enabled: circle.active
            hoverEnabled: true
            onClicked: circle.tapped()
            // The card beside the button moves on with its click: the second click of a double
            // click is no click of its own, or it would act on a card the learner never saw.
            onDoubleClicked: {}
            ToolTip.visible: containsMouse
            ToolTip.text: circle.tooltip
        }
    }

    component NavButton: Rectangle {
        id: nav
        property string label
        property string icon
        property color tone
        property bool isPrimary: false
        property bool active: true
        // A toggle: each click of a double click counts.
        property bool toggles: false
        signal tapped()
        Layout.fillWidth: true
        // The three as tall as the tallest.
        Layout.fillHeight: true
        implicitHeight: Math.max(Tokens.buttonHeight, navContent.implicitHeight + 2 * Tokens.spacingSmall)
        radius: Tokens.radiusLarge
        opacity: nav.active ? 1 : 0.5
        color: nav.isPrimary ? Tokens.primary : Tokens.alpha(nav.tone, 0.1)
        border.width: nav.isPrimary ? 0 : Tokens.borderWidth
        border.color: Tokens.alpha(nav.tone, 0.4)
        // The primary button's accent runs into the second colour.
        Rectangle {
            visible: nav.isPrimary
            anchors.fill: parent
            radius: parent.radius
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Tokens.primary }
                GradientStop { position: 1; color: Tokens.secondary }
            }
        }
        // Icon and label side by side, or the icon over the label where the row would run past
        // the button (a phone at a large text size); the button then grows to hold them.
        Grid {
            id: navContent
            objectName: "navButtonContent"
            anchors.centerIn: parent
            readonly property bool inRow: navIcon.width + Tokens.spacingSmall + navLabel.implicitWidth <= nav.width - 2 * Tokens.spacingSmall
            columns: navContent.inRow ? 2 : 1
            spacing: navContent.inRow ? Tokens.spacingSmall : Tokens.spacingTiny
            horizontalItemAlignment: Grid.AlignHCenter
            verticalItemAlignment: Grid.AlignVCenter
            VocabularyIcon {
                id: navIcon
                name: nav.icon
                size: 20
                color: nav.isPrimary ? "white" : nav.tone
            }
            Text {
                id: navLabel
                width: Math.min(implicitWidth, nav.width - 2 * Tokens.spacingSmall)
                text: nav.label
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                font.bold: true
                color: nav.isPrimary ? "white" : nav.tone
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: nav.active
            onClicked: nav.tapped()
            // The card beside the button moves on with its click: the second click of a double
            // click is no click of its own, or it would act on a card the learner never saw. A
            // toggle (the flip) takes it as its second toggle.
            onDoubleClicked: {
                if (nav.toggles)
                    nav.tapped()
            }
        }
    }
}
