pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordLearning
import Zorkamo.WordWidgets

// The question card of the traditional learning mode: the question with its language chip,
// speaker, pronunciation and stress, the lettered options and the previous and confirm buttons;
// on a large screen also the progress header, the options header and a study tip. A pure view:
// the page passes the current question and selection and gets every tap back as a signal.
Item {
    id: root
    objectName: "traditionalLearningWidget"

    required property string questionText
    // "ru" or "zh".
    required property string questionLanguage
    // The word's pronunciation text; "" for none.
    property string pronunciation: ""
    // The correctly spelled Russian word of a spelling question; "" for every other question.
    property string correctSpelling: ""
    // The options in display order: LearningOption maps ({text, ...}) or plain texts.
    required property var options
    required property int questionNumber
    required property int totalQuestions
    required property bool canGoBack
    // The selected option's index; -1 while none is selected.
    property int selectedAnswerIndex: -1
    // The window's top and bottom system insets, kept free.
    property real topInset: 0
    property real bottomInset: 0

    signal selectAnswer(int index)
    signal previous()
    signal playAudio()
    signal checkAnswer()

    readonly property bool isLargeScreen: Screens.isLargeScreen
    readonly property bool isDesktop: Screens.isDesktop
    readonly property bool dark: Tokens.dark

    TraditionalLearningWidgetState {
        id: card
        questionText: root.questionText
        questionLanguage: root.questionLanguage
        pronunciation: root.pronunciation
        correctSpelling: root.correctSpelling
        questionNumber: root.questionNumber
        totalQuestions: root.totalQuestions
        selectedAnswerIndex: root.selectedAnswerIndex
    }

    function optionText(option: var): string {
        if (option === null || option === undefined)
            return ""
        return typeof option === "string" ? option : String(option.text ?? "")
    }

    // One layout at a time, switched at once when the screen class changes.
    Item {
        id: layoutArea
        anchors.fill: parent
        anchors.topMargin: root.topInset

        Repeater {
            model: root.isLargeScreen ? 0 : 1
            delegate: ColumnLayout {
                objectName: "phoneLayout"
                width: layoutArea.width
                height: layoutArea.height
                spacing: 0
                Flickable {
                    id: phoneScroll
                    objectName: "phoneScroll"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentWidth: width
                    contentHeight: phoneColumn.implicitHeight + 48
                    boundsBehavior: Flickable.DragOverBounds
                    ColumnLayout {
                        id: phoneColumn
                        x: 24
                        y: 24
                        width: phoneScroll.width - 48
                        spacing: 0
                        QuestionSection { Layout.fillWidth: true }
                        Item { implicitHeight: 32 }
                        OptionsList { Layout.fillWidth: true; compact: false }
                    }
                }
                BottomBar { Layout.fillWidth: true }
            }
        }

        Repeater {
            model: root.isLargeScreen ? 1 : 0
            delegate: Item {
                id: tablet
                objectName: "tabletLayout"
                width: layoutArea.width
                height: layoutArea.height
                readonly property real maxWidth: root.isDesktop ? 1200 : 1000
                readonly property real pad: root.isDesktop ? 32 : 24
                RowLayout {
                    objectName: "tabletRow"
                    width: Math.min(tablet.width, tablet.maxWidth) - 2 * tablet.pad
                    height: tablet.height - 2 * tablet.pad
                    anchors.centerIn: parent
                    spacing: 24

                    // Left: progress, question and tip.
                    Rectangle {
                        objectName: "tabletQuestionPanel"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 7
                        radius: Tokens.radiusXXLarge
                        color: Tokens.alpha(Tokens.card, 0.7)
                        border.width: Tokens.borderWidth
                        border.color: Tokens.alpha(Tokens.primary, 0.1)
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 24
                            spacing: 24
                            ProgressHeader { Layout.fillWidth: true }
                            Flickable {
                                id: leftScroll
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                clip: true
                                contentWidth: width
                                contentHeight: leftColumn.implicitHeight
                                ColumnLayout {
                                    id: leftColumn
                                    width: leftScroll.width
                                    spacing: 24
                                    QuestionSection { Layout.fillWidth: true }
                                    StudyTip { Layout.fillWidth: true }
                                }
                            }
                        }
                    }
                    // Right: options and buttons.
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 4
                        spacing: 16
                        Rectangle {
                            objectName: "tabletOptionsPanel"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            radius: Tokens.radiusXXLarge
                            color: Tokens.alpha(Tokens.card, 0.7)
                            border.width: Tokens.borderWidth
                            border.color: Tokens.alpha(Tokens.primary, 0.1)
                            ColumnLayout {
                                anchors.fill: parent
                                anchors.margins: 20
                                spacing: 16
                                OptionsHeader { Layout.fillWidth: true }
                                Flickable {
                                    id: optionsScroll
                                    Layout.fillWidth: true
                                    Layout.fillHeight: true
                                    clip: true
                                    contentWidth: width
                                    contentHeight: compactOptions.implicitHeight
                                    OptionsList {
                                        id: compactOptions
                                        width: optionsScroll.width
                                        compact: true
                                    }
                                }
                            }
                        }
                        BottomBar { Layout.fillWidth: true }
                    }
                }
            }
        }

    }

    // The question, its language, speaker, pronunciation and stress.
    component QuestionSection: Rectangle {
        id: section
        objectName: "questionSection"
        implicitHeight: inner.implicitHeight + 48
        radius: Tokens.radiusXXLarge
        color: Tokens.card
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(Tokens.primary, root.dark ? 0.2 : 0.1)
        Behavior on color { ColorAnimation { duration: Tokens.durationSlow; easing.type: Easing.OutCubic } }
        Behavior on border.color { ColorAnimation { duration: Tokens.durationSlow; easing.type: Easing.OutCubic } }

        Rectangle {
            id: inner
            objectName: "questionInnerCard"
            // 280 to 600 wide, but never wider than the card around it (a 320 px phone leaves that
            // card less than 280): there it keeps a narrow margin inside the card's border.
            width: Math.min(Math.max(280, Math.min(600, section.width - 48)), section.width - 16)
            anchors.horizontalCenter: parent.horizontalCenter
            y: 24
            implicitHeight: innerColumn.implicitHeight + 2 * innerColumn.pad
            radius: Tokens.radiusXLarge
            color: Tokens.alpha(Tokens.primary, root.dark ? 0.12 : 0.06)
            border.width: Tokens.borderWidth
            border.color: Tokens.alpha(Tokens.primary, 0.15)
            Behavior on color { ColorAnimation { duration: Tokens.durationSlow; easing.type: Easing.OutCubic } }

            ColumnLayout {
                id: innerColumn
                readonly property real pad: 20
                x: pad
                y: pad
                width: inner.width - 2 * pad
                spacing: Tokens.spacingMedium

                RowLayout {
                    Layout.fillWidth: true
                    Rectangle {
                        objectName: "languageChip"
                        implicitWidth: chipText.implicitWidth + 24
                        implicitHeight: chipText.implicitHeight + 10
                        radius: height / 2
                        color: Tokens.primary
                        Text {
                            id: chipText
                            objectName: "languageChipText"
                            anchors.centerIn: parent
                            text: card.languageLabel
                            color: "white"
                            font.pixelSize: Tokens.fontSizeCaption
                            font.weight: Font.DemiBold
                            font.family: Tokens.fontFamily
                        }
                    }
                    Item { Layout.fillWidth: true }
                    AudioPlayButton {
                        objectName: "questionSpeakerButton"
                        size: 36
                        icon: "volumeUp"
                        onPressed: root.playAudio()
                    }
                }

                Item {
                    id: questionBox
                    objectName: "questionTextBox"
                    Layout.fillWidth: true
                    implicitHeight: questionWord.implicitHeight
                    readonly property int fontSize: card.questionFontSize(questionBox.width)
                    ClickableWord {
                        id: questionWord
                        objectName: "questionText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, questionBox.width)
                        word: root.questionText
                        highlight: card.highlightQuestion
                        underline: true
                        wrap: true
                        // A single long word at a large text size is drawn smaller rather than
                        // broken in the middle or run past the card.
                        minimumPixelSize: Tokens.fontSizeCaption
                        font.pixelSize: questionBox.fontSize
                        font.bold: true
                        font.family: Tokens.fontFamily
                        onTapped: (word) => WordQueryOpener.open(root.questionText)
                    }
                }

                // The pronunciation line and the stress view keep their own visibility inside
                // the slots the question decides on.
                // Both are held to the card's width: a long word's transcription or stressed
                // line wraps inside it instead of widening the card's column past its edges.
                ColumnLayout {
                    objectName: "questionPronunciationSlot"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: innerColumn.width
                    visible: card.pronunciationMode !== TraditionalLearningWidgetState.NoPronunciation
                    PronunciationDisplayWidget {
                        objectName: "questionPronunciation"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: innerColumn.width
                        maximumWidth: innerColumn.width
                        pronunciation: card.pronunciationMode === TraditionalLearningWidgetState.PronunciationText
                                       ? root.pronunciation : ""
                        word: card.russianWord
                        language: card.pronunciationLanguage
                        showIpa: card.pronunciationMode === TraditionalLearningWidgetState.PronunciationIpa
                    }
                }

                ColumnLayout {
                    objectName: "questionStressSlot"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: innerColumn.width
                    visible: card.showStress
                    WordStressWidget {
                        objectName: "questionStress"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: innerColumn.width
                        word: card.showStress ? root.questionText : ""
                        fontSize: 15
                        color: Tokens.primary
                        displayStyle: "standard"
                        alignment: Qt.AlignHCenter
                    }
                }
            }
        }
    }

    // The option tiles, one per option, in order, each followed by its gap (the last one too).
    component OptionsList: ColumnLayout {
        id: list
        property bool compact: false
        spacing: 0
        LayoutRepeater {
            model: root.options
            delegate: OptionTile {
                required property int index
                required property var modelData
                Layout.fillWidth: true
                Layout.bottomMargin: list.compact ? 8 : 16
                compact: list.compact
                optionIndex: index
                text: root.optionText(modelData)
            }
        }
    }

    component OptionTile: Item {
        id: tile
        required property int optionIndex
        required property string text
        property bool compact: false
        readonly property bool selected: card.selectedAnswerIndex >= 0 && card.selectedAnswerIndex === tile.optionIndex
        readonly property real vPad: tile.compact ? 10 : 16
        readonly property real hPad: tile.compact ? 12 : 16
        readonly property real badge: tile.compact ? 28 : 36
        readonly property var background: card.getOptionBackground(tile.selected, root.dark)
        readonly property var badgeGradient: card.getOptionIndicatorGradient(tile.selected, root.dark)

        objectName: "optionTile_" + tile.optionIndex
        implicitHeight: Math.max(tile.badge, optionText.implicitHeight) + 2 * tile.vPad

        // Selected: offset 6, blur 16; the others: offset 2, blur 8.
        ShadowOf {
            target: tileBody
            shadow: ({color: card.getOptionShadowColor(tile.selected, root.dark), x: 0, y: tile.selected ? 6 : 2,
                      blur: tile.selected ? 16 : 8, spread: 0})
            cornerRadius: Tokens.radiusLarge
        }
        // The soft white highlight above a selected tile.
        ShadowOf {
            visible: tile.selected
            target: tileBody
            shadow: ({color: Tokens.alpha("white", 0.1), x: 0, y: -2, blur: 8, spread: 0})
            cornerRadius: Tokens.radiusLarge
        }
        Rectangle {
            id: tileBody
            objectName: "optionBody"
            anchors.fill: parent
            radius: Tokens.radiusLarge
            border.width: card.getOptionBorderWidth(tile.selected)
            border.color: card.getOptionBorderColor(tile.selected, root.dark)
            gradient: Gradient {
                orientation: Gradient.Vertical
                GradientStop { position: 0; color: tile.background[0] }
                GradientStop { position: 1; color: tile.background[1] }
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: tile.hPad
                anchors.rightMargin: tile.hPad
                spacing: tile.compact ? 8 : 16
                Rectangle {
                    objectName: "optionBadge"
                    Layout.alignment: Qt.AlignVCenter
                    implicitWidth: tile.badge
                    implicitHeight: tile.badge
                    radius: tile.badge / 2
                    gradient: Gradient {
                        orientation: Gradient.Vertical
                        GradientStop { position: 0; color: tile.badgeGradient[0] }
                        GradientStop { position: 1; color: tile.badgeGradient[1] }
                    }
                    Text {
                        objectName: "optionLetter"
                        anchors.centerIn: parent
                        text: card.optionLetter(tile.optionIndex)
                        color: tile.selected ? "white"
                                             : card.getOptionTextColor(false, root.dark)
                        font.pixelSize: tile.compact ? 13 : 16
                        font.bold: true
                        font.family: Tokens.fontFamily
                    }
                }
                Text {
                    id: optionText
                    objectName: "optionText"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: tile.text
                    wrapMode: Text.Wrap
                    lineHeight: 1.4
                    // The extra line height sits under each line; half of it above keeps a
                    // one-line text centred on the badge.
                    topPadding: Math.round(font.pixelSize * 0.2)
                    color: card.getOptionTextColor(tile.selected, root.dark)
                    font.pixelSize: tile.compact ? 13 : 15
                    font.weight: tile.selected ? Font.DemiBold : Font.Medium
                    font.family: Tokens.fontFamily
                }
                LearningIcon {
                    objectName: "optionRadio"
                    visible: tile.selected
                    Layout.alignment: Qt.AlignVCenter
                    name: "radioChecked"
                    size: tile.compact ? 16 : 20
                    color: Tokens.primary
                }
            }
        }
        TapHandler {
            onTapped: {
                card.selectionHaptic()
                root.selectAnswer(tile.optionIndex)
            }
        }
    }

    // "上一个" and the confirm button.
    component BottomBar: LearningBottomPanel {
        ModulePalette { id: moduleColors; source: ":/word_learning/palette.json" }
        bottomInset: root.bottomInset
        RowLayout {
            anchors.fill: parent
            spacing: 12
            LearningActionButton {
                objectName: "previousButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                enabled: root.canGoBack
                disabledOpacity: card.disabledPreviousOpacity
                text: "上一个"
                icon: "back"
                textColor: Tokens.text
                fromColor: moduleColors.color("quietButtonFrom")
                toColor: moduleColors.color("quietButtonTo")
                onClicked: {
                    card.lightHaptic()
                    root.previous()
                }
            }
            LearningActionButton {
                objectName: "confirmButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                Layout.fillHeight: true
                enabled: card.hasSelection
                disabledOpacity: card.disabledConfirmOpacity
                text: card.confirmLabel
                icon: card.hasSelection ? "check" : "touch"
                fromColor: card.hasSelection ? Tokens.primary : moduleColors.color("disabledFrom")
                toColor: card.hasSelection ? Tokens.alpha(Tokens.primary, 0.85) : moduleColors.color("disabledTo")
                shadowColor: card.hasSelection ? Tokens.alpha(Tokens.primary, 0.3) : "transparent"
                onClicked: {
                    card.mediumHaptic()
                    root.checkAnswer()
                }
            }
        }
    }

    // "传统学习", n / total and the progress bar.
    component ProgressHeader: ColumnLayout {
        spacing: Tokens.spacingMedium
        RowLayout {
            Layout.fillWidth: true
            Rectangle {
                implicitWidth: modeRow.implicitWidth + 24
                implicitHeight: modeRow.implicitHeight + 12
                radius: height / 2
                color: Tokens.alpha(Tokens.primary, 0.12)
                RowLayout {
                    id: modeRow
                    anchors.centerIn: parent
                    spacing: 6
                    LearningIcon { name: "school"; size: 18; color: Tokens.primary }
                    Text {
                        text: "传统学习"
                        color: Tokens.primary
                        font.pixelSize: Tokens.fontSizeSmall
                        font.weight: Font.DemiBold
                        font.family: Tokens.fontFamily
                    }
                }
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "progressText"
                text: card.progressText
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                font.family: Tokens.fontFamily
            }
        }
        Rectangle {
            id: track
            objectName: "progressTrack"
            Layout.fillWidth: true
            implicitHeight: 6
            radius: height / 2
            color: Tokens.alpha(Tokens.primary, 0.12)
            Rectangle {
                objectName: "progressFill"
                width: track.width * card.progressValue
                height: track.height
                radius: height / 2
                color: Tokens.primary
            }
        }
    }

    component OptionsHeader: RowLayout {
        spacing: Tokens.spacingMedium
        Rectangle {
            implicitWidth: 32
            implicitHeight: 32
            radius: Tokens.radiusSmall
            color: Tokens.alpha(Tokens.primary, 0.12)
            LearningIcon { anchors.centerIn: parent; name: "list"; size: 18; color: Tokens.primary }
        }
        Text {
            text: "选择正确答案"
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeMedium
            font.bold: true
            font.family: Tokens.fontFamily
        }
        Item { Layout.fillWidth: true }
    }

    component StudyTip: Rectangle {
        objectName: "studyTip"
        implicitHeight: tipColumn.implicitHeight + 32
        radius: Tokens.radiusLarge
        color: Tokens.alpha(Tokens.primary, root.dark ? 0.12 : 0.06)
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(Tokens.primary, 0.15)
        ColumnLayout {
            id: tipColumn
            x: 16
            y: 16
            width: parent.width - 32
            spacing: Tokens.spacingSmall
            RowLayout {
                spacing: Tokens.spacingSmall
                LearningIcon { name: "lightbulb"; size: 20; color: Tokens.hint }
                Text {
                    text: "学习小贴士"
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeBody
                    font.bold: true
                    font.family: Tokens.fontFamily
                }
            }
            Text {
                objectName: "studyTipText"
                Layout.fillWidth: true
                text: card.tipText
                wrapMode: Text.Wrap
                lineHeight: 1.4
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }
    }
}
