import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The first-visit guide of the vocabulary tab: the page dimmed with a hole around one control at
// a time and a frosted tip card at the bottom with the step, the progress, "跳过引导" and
// "下一步" ("开始" on the last step). Finishing or skipping stores the completion and then reports
// `completed` once the card has dropped out.
Item {
    id: root
    objectName: "guideOverlay"

    // What the steps point at: the mode-tab box, the four mode tabs (in tab order), a book card,
    // the add-book and settings buttons; any of them may be missing.
    property Item tabBarTarget: null
    property var modeTabTargets: []
    property Item bookCardTarget: null
    property Item addButtonTarget: null
    property Item settingsButtonTarget: null
    // What the frosted card blurs: the page content under the overlay (never an ancestor).
    property Item backdrop: null

    signal completed()

    readonly property var steps: VocabularyGuideSteps.steps
    property int currentStep: 0
    // None until the first successful measurement; the previous hole stays while switching.
    property rect highlight: Qt.rect(0, 0, 0, 0)
    property bool leaving: false

    function targetItem(name) {
        switch (name) {
        case "learningModeTabs": return root.tabBarTarget
        case "bookCard": return root.bookCardTarget
        case "addBookButton": return root.addButtonTarget
        case "settingsButton": return root.settingsButtonTarget
        }
        return null
    }

    function laidOut(item) {
        return item !== null && item !== undefined && item.visible && item.width > 0 && item.height > 0
    }

    function updateHighlightPosition() {
        const step = root.steps[root.currentStep]
        const item = root.targetItem(step.target)
        if (!root.laidOut(item))
            return
        const p = item.mapToItem(root, 0, 0)
        let box = Qt.rect(p.x, p.y, item.width, item.height)
        if (step.tabIndex >= 0 && step.target === "learningModeTabs") {
            let tab = Qt.rect(0, 0, 0, 0)
            const tabItem = step.tabIndex < root.modeTabTargets.length ? root.modeTabTargets[step.tabIndex] : null
            if (root.laidOut(tabItem)) {
                const q = tabItem.mapToItem(root, 0, 0)
                tab = Qt.rect(q.x, q.y, tabItem.width, tabItem.height)
            }
            box = VocabularyGuideSteps.tabHighlight(box, tab, step.tabIndex)
        }
        root.highlight = box
        console.debug("引导定位 - " + step.target + (step.tabIndex >= 0 ? "[" + step.tabIndex + "]" : "")
                      + " 位置: " + box.x + "," + box.y + " 尺寸: " + box.width + "x" + box.height
                      + " 屏幕: " + (Screens.isDesktop ? "desktop" : Screens.isTabletLandscape ? "tablet" : "phone"))
    }

    // Measures after the next frame and a further 100 ms.
    function measureSoon() {
        frameWait.armed = true
    }

    function nextStep() {
        if (root.leaving || slideOut.running)
            return
        if (root.currentStep >= root.steps.length - 1) {
            root.completeGuide()
            return
        }
        slideOut.advance = true
        slideOut.start()
    }

    function completeGuide() {
        if (root.leaving)
            return
        root.leaving = true
        VocabularyPageRules.completeGuide()
        slideOut.advance = false
        slideOut.start()
    }

    VocabularyDelay { id: delay }

    Connections {
        id: frameWait
        property bool armed: false
        target: root.Window.window
        enabled: frameWait.armed
        function onFrameSwapped() {
            frameWait.armed = false
            delay.after(100, () => root.updateHighlightPosition())
        }
    }

    // While it shows it holds the keyboard, so no key reaches the page under the mask (Escape and
    // Back not the home shell's exit, Tab not a control of the page): Escape and Back go on as a
    // tap on the mask does, every other key is swallowed; it gives the focus back when it goes.
    property Item returnFocus: null
    focus: true
    Keys.onPressed: event => {
        event.accepted = true
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape)
            root.nextStep()
    }
    function giveBackFocus() {
        if (root.activeFocus && root.returnFocus)
            root.returnFocus.forceActiveFocus()
    }
    Component.onDestruction: root.giveBackFocus()
    // The home shell takes the keys from a tab it hides; back on screen the guide holds them again.
    onVisibleChanged: {
        if (root.visible && !root.leaving)
            root.forceActiveFocus()
    }

    Component.onCompleted: {
        root.returnFocus = root.Window.activeFocusItem
        root.forceActiveFocus()
        slide.start()
        root.measureSoon()
    }

    GuideMask {
        objectName: "guideMask"
        anchors.fill: parent
        highlight: root.highlight
        padding: VocabularyGuideSteps.highlightPadding(Screens.isDesktop, Screens.isTabletLandscape)
    }
    // A tap anywhere on the dimmed page, the hole included, goes on; nothing below receives it,
    // nor a wheel (the page would scroll away from the highlight).
    MouseArea {
        objectName: "guideTapArea"
        anchors.fill: parent
        onClicked: root.nextStep()
        onWheel: wheel => { wheel.accepted = true }
    }

    // The tip card.
    Item {
        id: tipArea
        readonly property int maxWidth: Screens.isDesktop ? 600 : Screens.isTabletLandscape ? 500 : root.width
        readonly property int sideMargin: Screens.isDesktop ? 40 : Screens.isTabletLandscape ? 30 : 20
        width: Math.min(tipArea.maxWidth, root.width - 2 * tipArea.sideMargin)
        height: tip.implicitHeight
        x: (root.width - width) / 2
        y: root.height - height - 16
        // 1: one card height below its place, plus the 16 under it, so a dropped card leaves no
        // sliver at the bottom edge.
        property real shift: 0
        transform: Translate { y: tipArea.shift * (tipArea.height + 16) }

        NumberAnimation {
            id: slide
            target: tipArea
            property: "shift"
            from: 1
            to: 0
            duration: Tokens.durationMedium
            easing.type: Easing.OutCubic
        }
        SequentialAnimation {
            id: slideOut
            property bool advance: true
            NumberAnimation {
                target: tipArea
                property: "shift"
                to: 1
                duration: Tokens.durationMedium
                // The rise played backwards: it starts slowly and drops away fast.
                easing.type: Easing.InCubic
            }
            ScriptAction {
                script: {
                    if (slideOut.advance) {
                        root.currentStep += 1
                        slide.start()
                        root.measureSoon()
                    } else {
                        root.giveBackFocus()
                        root.completed()
                    }
                }
            }
        }

        OptimizedFrostedGlass {
            id: tip
            objectName: "guideTip"
            width: parent.width
            implicitHeight: content.implicitHeight + 2 * Tokens.spacingXLarge
            borderRadius: 24
            blur: 20
            backdrop: root.backdrop
            // A translucent gradient of the card's colour, darker or lighter by the theme.
            colors: [Tokens.alpha(Tokens.card, Tokens.dark ? 0.88 : 0.92), Tokens.alpha(Tokens.card, Tokens.dark ? 0.76 : 0.8)]

            // Swallows taps on the card itself.
            MouseArea {
                width: tip.width
                height: tip.height
            }
            ColumnLayout {
                id: content
                x: Tokens.spacingXLarge
                y: Tokens.spacingXLarge
                width: tip.width - 2 * Tokens.spacingXLarge
                spacing: 20

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingLarge
                    Rectangle {
                        id: symbolTile
                        Layout.alignment: Qt.AlignTop
                        width: 48
                        height: 48
                        radius: 14
                        color: "transparent"
                        // The theme's primary gradient: from the top left corner to the bottom
                        // right, primary to primary at 80 %.
                        RoundedClip {
                            anchors.fill: parent
                            radius: symbolTile.radius
                            DiagonalGradient {
                                anchors.fill: parent
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: Tokens.primary }
                                    GradientStop { position: 1; color: Tokens.alpha(Tokens.primary, 0.8) }
                                }
                            }
                        }
                        VocabularyIcon {
                            objectName: "guideSymbol"
                            anchors.centerIn: parent
                            name: root.steps[root.currentStep].symbol
                            size: 24
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            objectName: "guideTitle"
                            Layout.fillWidth: true
                            text: root.steps[root.currentStep].title
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeTitle
                            font.bold: true
                            color: Tokens.text
                        }
                        Text {
                            Layout.fillWidth: true
                            text: root.steps[root.currentStep].description
                            wrapMode: Text.Wrap
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeLabel
                            lineHeight: 1.3
                            color: Tokens.secondaryText
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 4
                        radius: height / 2
                        color: Tokens.alpha(Tokens.primary, 0.15)
                        Rectangle {
                            objectName: "guideProgressFill"
                            width: parent.width * VocabularyGuideSteps.progressFraction(root.currentStep)
                            height: parent.height
                            radius: height / 2
                            color: Tokens.primary
                        }
                    }
                    Rectangle {
                        implicitWidth: progressChip.implicitWidth + 2 * Tokens.spacingSmall
                        implicitHeight: progressChip.implicitHeight + Tokens.spacingTiny * 2
                        radius: height / 2
                        color: Tokens.alpha(Tokens.primary, 0.12)
                        Text {
                            id: progressChip
                            objectName: "guideProgress"
                            anchors.centerIn: parent
                            text: VocabularyGuideSteps.progressText(root.currentStep)
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            font.bold: true
                            color: Tokens.primary
                        }
                    }
                    Text {
                        objectName: "guideSkip"
                        text: "跳过引导"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        color: Tokens.secondaryText
                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -8
                            onClicked: root.completeGuide()
                        }
                    }
                    VocabularyButton {
                        objectName: "guideNext"
                        implicitHeight: 40
                        label: VocabularyGuideSteps.nextText(root.currentStep)
                        onClicked: root.nextStep()
                    }
                }
            }
        }
    }
}
