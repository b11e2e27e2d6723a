pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordLearning
import Zorkamo.WordLookup
import Zorkamo.WordPronunciation
import Zorkamo.Favorites
import Zorkamo.Dictionary
import Zorkamo.Vocabulary
import Zorkamo.VocabularyLearning

// The swipeable, flippable flash card. The front shows the Russian word (or sentence), the back
// the translation and the study sections. A drag colours the card; a release decides by
// FlashcardSwipeRules whether it flies out (right: mastered, left: not yet) or springs back.
Item {
    id: root
    objectName: "flashcardWidget"

    // {id, word, sentence, translation, pronunciation, partOfSpeech, exampleSentence,
    //  exampleTranslation, description, progressLabel}
    required property var flashcard
    property bool isInteractive: true
    property bool isSentenceMode: false
    property int flipTrigger: 0
    // Front shows the Chinese meaning in place of the Russian text.
    property bool frontShowChinese: false
    property bool morphologyEnabled: true
    property bool sharingEnabled: true
    // Given: the page speaks; not given, the card speaks the text itself.
    property bool hasPlayAudio: false
    property bool hasPlayExampleAudio: false
    // The height the front needs to show whole at its width; a page that sizes the card by the
    // room it has reads it.
    property real frontNeeds: 0

    signal swipeLeft()
    signal swipeRight()
    signal playAudio()
    signal playExampleAudio()
    signal flippedToBack()

    property real dragX: 0
    property real dragY: 0
    property real tilt: 0
    property bool isDragging: false
    property bool isFlipped: false
    // The trigger's value when the card was made: only later changes turn it.
    property int lastFlipTrigger: 0
    property bool isReady: false
    property real flipValue: 0
    readonly property bool backShown: root.flipValue >= 0.5

    readonly property string russianText: root.isSentenceMode && (root.flashcard.sentence ?? "") !== ""
        ? root.flashcard.sentence : (root.flashcard.word ?? "")
    readonly property string meaning: root.isSentenceMode && (root.flashcard.exampleTranslation ?? "") !== ""
        ? root.flashcard.exampleTranslation : (root.flashcard.translation ?? "")
    readonly property bool cyrillic: /[а-яё]/i.test(root.russianText)
    readonly property var feedback: FlashcardSwipeRules.feedback(root.isDragging, root.dragX, Tokens.dark)

    Component.onCompleted: {
        root.lastFlipTrigger = root.flipTrigger
        root.isReady = true
    }
    // The binding's first value arrives while the card is made, before Component.onCompleted.
    onFlipTriggerChanged: {
        if (root.isReady && root.flipTrigger !== root.lastFlipTrigger) {
            root.lastFlipTrigger = root.flipTrigger
            root.performFlip()
        }
    }

    NumberAnimation {
        id: flipAnimation
        target: root
        property: "flipValue"
        duration: FlashcardSwipeRules.flipDuration
        easing.type: Easing.InOutQuad
    }

    function performFlip() {
        FlashcardCardEffects.lightImpact()
        flipAnimation.stop()
        flipAnimation.to = root.isFlipped ? 0 : 1
        // A turn taken back half way goes back at the same pace, in the part of the time left.
        flipAnimation.duration = FlashcardSwipeRules.flipDuration * Math.abs(flipAnimation.to - root.flipValue)
        flipAnimation.start()
        root.isFlipped = !root.isFlipped
        if (root.isFlipped)
            root.flippedToBack()
    }
    function handleTap() {
        if (root.isInteractive)
            root.performFlip()
    }
    function panStart() {
        if (!root.isInteractive)
            return
        root.isDragging = true
    }
    function panUpdate(dx, dy) {
        if (!root.isInteractive)
            return
        root.dragX += dx
        root.dragY += dy * FlashcardSwipeRules.verticalFollow
        root.tilt = FlashcardSwipeRules.tilt(root.dragX)
    }
    // `velocityX` in px/s; the screen's width decides the distance.
    function panEnd(velocityX) {
        if (!root.isInteractive)
            return
        const release = FlashcardSwipeRules.releaseOf(root.dragX, root.Window.width > 0 ? root.Window.width : root.width, velocityX)
        if (release === 0) {
            root.isDragging = false
            root.dragX = 0
            root.dragY = 0
            root.tilt = 0
            return
        }
        const right = release === 2
        FlashcardCardEffects.mediumImpact()
        root.dragX = right ? FlashcardSwipeRules.outOffset : -FlashcardSwipeRules.outOffset
        root.dragY = FlashcardSwipeRules.outDrop
        root.tilt = right ? FlashcardSwipeRules.outTilt : -FlashcardSwipeRules.outTilt
        if (right)
            root.swipeRight()
        else
            root.swipeLeft()
    }
    // Another item took the pointer: the card goes back to the middle.
    function panCancel() {
        if (!root.isDragging)
            return
        root.isDragging = false
        root.dragX = 0
        root.dragY = 0
        root.tilt = 0
    }
    function speak(text) {
        FlashcardCardEffects.speak(text)
    }

    Behavior on dragX { enabled: !root.isDragging; NumberAnimation { duration: FlashcardSwipeRules.springDuration; easing.type: Easing.OutElastic } }
    Behavior on dragY { enabled: !root.isDragging; NumberAnimation { duration: FlashcardSwipeRules.springDuration; easing.type: Easing.OutElastic } }
    Behavior on tilt { enabled: !root.isDragging; NumberAnimation { duration: FlashcardSwipeRules.springDuration; easing.type: Easing.OutElastic } }

    Item {
        id: mover
        objectName: "flashcardMover"
        width: root.width
        height: root.height
        transform: [
            Rotation { origin.x: mover.width / 2; origin.y: mover.height / 2; angle: root.tilt * 180 / Math.PI },
            Translate { x: root.dragX; y: root.dragY }
        ]

        // The card turned about its vertical axis by flipValue × π, with perspective.
        Item {
            id: turner
            anchors.fill: parent
            transform: Matrix4x4 {
                readonly property real angle: root.flipValue * Math.PI
                readonly property real c: Math.cos(angle)
                readonly property real s: Math.sin(angle)
                readonly property real cx: turner.width / 2
                readonly property real cy: turner.height / 2
                matrix: Qt.matrix4x4(1, 0, 0, cx, 0, 1, 0, cy, 0, 0, 1, 0, 0, 0, 0, 1)
                    .times(Qt.matrix4x4(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, -0.001 * s, 0, 0.001 * c, 1))
                    .times(Qt.matrix4x4(1, 0, 0, -cx, 0, 1, 0, -cy, 0, 0, 1, 0, 0, 0, 0, 1))
            }

            ShadowOf {
                objectName: "flashcardShadow"
                target: body
                shadow: ({color: root.feedback.shadowColor, x: 0, y: root.isDragging ? 15 : 10,
                          blur: root.isDragging ? 25 : 20, spread: 0})
                cornerRadius: body.radius
            }

            Rectangle {
                id: body
                objectName: "flashcardBody"
                anchors.fill: parent
                radius: Tokens.radiusXLarge
                color: root.feedback.cardColor
                border.width: root.feedback.borderWidth
                border.color: root.feedback.borderColor
                clip: true

                // A drag anywhere on the card moves it, also one that starts on the word, a
                // button or the back's scrolling column (which keeps the vertical drags): the
                // handler watches every press on the card and takes the pointer past the drag
                // threshold. On the back only a sideways drag starts it.
                DragHandler {
                    id: pan
                    objectName: "flashcardPan"
                    target: null
                    enabled: root.isInteractive
                    yAxis.enabled: !root.backShown
                    property point last
                    // The speed of the last move (the release's own point counts a still sample).
                    property real lastSpeed: 0
                    property bool ending: false
                    // A press that began off the card (on the hint under it, say) and was dragged
                    // onto it: no drag of the card.
                    property bool foreign: false
                    onActiveChanged: {
                        if (pan.active) {
                            pan.foreign = !body.contains(body.mapFromItem(null, pan.centroid.scenePressPosition))
                            if (pan.foreign)
                                return
                            // The card follows the pointer from where it was pressed.
                            pan.last = pan.centroid.scenePressPosition
                            pan.lastSpeed = 0
                            root.panStart()
                        } else if (pan.foreign) {
                            pan.foreign = false
                        } else {
                            pan.ending = true
                        }
                    }
                    onCentroidChanged: {
                        if (!pan.active || pan.foreign)
                            return
                        const now = pan.centroid.scenePosition
                        const dx = now.x - pan.last.x
                        const dy = now.y - pan.last.y
                        pan.last = now
                        pan.lastSpeed = pan.centroid.velocity.x
                        if (dx !== 0 || dy !== 0)
                            root.panUpdate(dx, dy)
                    }
                    // Judged by the speed of the last move, or none when the pointer came to rest
                    // before it let go.
                    onGrabChanged: (transition, point) => {
                        if (!pan.ending)
                            return
                        if (transition === PointerDevice.UngrabExclusive) {
                            pan.ending = false
                            root.panEnd(FlashcardSwipeRules.speedAtRelease(pan.lastSpeed, point.timestamp - point.lastTimestamp))
                        } else if (transition === PointerDevice.CancelGrabExclusive) {
                            pan.ending = false
                            root.panCancel()
                        }
                    }
                }

                // A tap where no control of the front takes it turns the card.
                MouseArea {
                    id: gestures
                    objectName: "flashcardGestures"
                    anchors.fill: parent
                    enabled: root.isInteractive
                    onClicked: root.handleTap()
                }

                // One side at a time, made when it shows: the back's sections load their data.
                Repeater {
                    model: root.backShown ? 0 : 1
                    delegate: frontSide
                }
                Repeater {
                    model: root.backShown ? 1 : 0
                    delegate: backSide
                }
            }
        }
    }

    // The progress label, or past 30 px of drag the hint of the side.
    component TopLabel: Item {
        id: topLabel
        // FlashcardSwipeRules.feedback(...) of the current drag.
        property var feedback: ({})
        property string progressLabel
        implicitHeight: 32
        Rectangle {
            objectName: "flashcardProgressLabel"
            visible: !topLabel.feedback.hint
            x: Tokens.spacingMedium
            y: Tokens.spacingMedium
            width: progressText.implicitWidth + 2 * Tokens.spacingSmall
            height: progressText.implicitHeight + Tokens.spacingTiny
            radius: Tokens.radiusSmall
            color: Tokens.alpha(Tokens.primary, 0.12)
            Text {
                id: progressText
                anchors.centerIn: parent
                text: topLabel.progressLabel
                textFormat: Text.PlainText
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeCaption
                color: Tokens.primary
            }
        }
        Rectangle {
            objectName: "flashcardDragHint"
            visible: topLabel.feedback.hint
            anchors.horizontalCenter: parent.horizontalCenter
            y: Tokens.spacingMedium
            width: hintRow.implicitWidth + 2 * Tokens.spacingMedium
            height: hintRow.implicitHeight + Tokens.spacingSmall
            radius: height / 2
            color: topLabel.feedback.hintBackground
            border.width: 1
            border.color: topLabel.feedback.hintBorder
            Row {
                id: hintRow
                anchors.centerIn: parent
                spacing: Tokens.spacingTiny
                VocabularyIcon {
                    name: topLabel.feedback.hintRight ? "check_circle" : "cancel"
                    size: 16
                    color: topLabel.feedback.hintForeground
                }
                Text {
                    objectName: "flashcardDragHintText"
                    text: topLabel.feedback.hintRight ? "已掌握" : "未掌握"
                    textFormat: Text.PlainText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    font.bold: true
                    color: topLabel.feedback.hintForeground
                }
            }
        }
    }

    component PlayButton: Rectangle {
        id: play
        property real side: 56
        signal tapped()
        width: play.side
        height: play.side
        radius: play.side / 2
        color: Tokens.primary
        VocabularyIcon {
            anchors.centerIn: parent
            name: "volume_up"
            size: play.side / 2
        }
        MouseArea {
            anchors.fill: parent
            onClicked: play.tapped()
        }
    }

    component SectionCard: Rectangle {
        id: section
        property string heading
        property string icon
        default property alias content: sectionColumn.data
        Layout.fillWidth: true
        implicitHeight: sectionColumn.implicitHeight + 2 * Tokens.spacingMedium
        radius: Tokens.radiusLarge
        color: Tokens.card
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(Tokens.border, 0.6)
        ColumnLayout {
            id: sectionColumn
            x: Tokens.spacingMedium
            y: Tokens.spacingMedium
            width: section.width - 2 * Tokens.spacingMedium
            spacing: Tokens.spacingSmall
            RowLayout {
                spacing: Tokens.spacingSmall
                VocabularyIcon {
                    name: section.icon
                    size: 18
                    color: Tokens.primary
                }
                Text {
                    text: section.heading
                    textFormat: Text.PlainText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                    font.bold: true
                    color: Tokens.text
                }
            }
        }
    }

    Component {
        id: frontSide
        Item {
            objectName: "flashcardFront"
            width: body.width
            height: body.height
            Rectangle {
                x: -width / 3
                y: -height / 3
                width: parent.width * 0.6
                height: width
                radius: width / 2
                color: Tokens.alpha(Tokens.primary, 0.06)
            }
            Rectangle {
                x: parent.width - width * 2 / 3
                y: parent.height - height * 2 / 3
                width: parent.width * 0.5
                height: width
                radius: width / 2
                color: Tokens.alpha(Tokens.secondary, 0.06)
            }
            VocabularyIcon {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Tokens.spacingLarge
                name: root.isSentenceMode ? "chat" : "menu_book"
                size: 96
                color: Tokens.primary
                opacity: 0.08
            }
            // The front's height for its column, centred, to stay clear of the progress label
            // above and as far from the foot; kept while the back shows.
            Binding {
                target: root
                property: "frontNeeds"
                value: frontColumn.implicitHeight + 2 * (frontLabel.implicitHeight + Tokens.spacingMedium)
                restoreMode: Binding.RestoreNone
            }
            ColumnLayout {
                id: frontColumn
                anchors.centerIn: parent
                width: parent.width - 2 * Tokens.spacingXLarge
                spacing: Tokens.spacingMedium

                Rectangle {
                    objectName: "flashcardFrontMeaning"
                    visible: root.frontShowChinese
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: parent.width
                    implicitWidth: meaningText.implicitWidth + 2 * Tokens.spacingLarge
                    implicitHeight: meaningText.implicitHeight + 2 * Tokens.spacingMedium
                    radius: Tokens.radiusLarge
                    color: "transparent"
                    border.width: Tokens.borderWidth
                    border.color: Tokens.alpha(Tokens.primary, 0.4)
                    Text {
                        id: meaningText
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.Layout.maximumWidth - 2 * Tokens.spacingLarge)
                        text: root.meaning !== "" ? root.meaning : root.russianText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.family: root.meaning !== "" ? Tokens.fontFamily : WordWidgetRules.russianFontFamily
                        font.pixelSize: Tokens.fontSizeHeadline
                        font.bold: true
                        color: Tokens.text
                    }
                }
                // A word card's word (a phrase too) is one tappable word; a sentence is running
                // text whose words are tapped one by one.
                ClickableWord {
                    objectName: "flashcardFrontWord"
                    visible: !root.frontShowChinese && !root.isSentenceMode
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: parent.width
                    word: root.russianText
                    highlight: true
                    underline: true
                    font: Qt.font({ family: WordWidgetRules.russianFontFamily, pixelSize: Tokens.fontSizeDisplay, bold: true })
                    onTapped: (word) => WordQueryOpener.open(word)
                }
                ClickableText {
                    objectName: "flashcardFrontText"
                    visible: !root.frontShowChinese && root.isSentenceMode
                    Layout.fillWidth: true
                    text: root.russianText
                    isRussian: true
                    horizontalAlignment: Text.AlignHCenter
                    font: Qt.font({ family: WordWidgetRules.russianFontFamily, pixelSize: Tokens.fontSizeTitle, bold: true })
                    color: Tokens.text
                    onWordTapped: (word) => WordQueryOpener.open(word)
                }
                SimpleHandwritingWidget {
                    objectName: "flashcardHandwriting"
                    visible: !root.frontShowChinese && root.cyrillic
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: parent.width
                    text: root.russianText
                    fontSize: root.isSentenceMode ? 18 : 26
                    textAlign: Text.AlignHCenter
                    color: Tokens.handwriting
                }
                PronunciationDisplayWidget {
                    objectName: "flashcardPronunciation"
                    visible: !root.frontShowChinese && !root.isSentenceMode
                    Layout.alignment: Qt.AlignHCenter
                    word: root.flashcard.word ?? ""
                    pronunciation: root.flashcard.pronunciation ?? ""
                    // A card shows its word's pronunciation text, or, without one, the IPA line.
                    showIpa: (root.flashcard.pronunciation ?? "").length === 0
                }
                WordStressWidget {
                    visible: !root.frontShowChinese && !root.isSentenceMode
                    Layout.alignment: Qt.AlignHCenter
                    word: root.flashcard.word ?? ""
                    displayStyle: "minimal"
                }
                PlayButton {
                    objectName: "flashcardFrontPlay"
                    Layout.alignment: Qt.AlignHCenter
                    side: 64
                    onTapped: root.hasPlayAudio ? root.playAudio() : root.speak(root.russianText)
                }
            }
            TopLabel {
                id: frontLabel
                feedback: root.feedback
                progressLabel: root.flashcard.progressLabel ?? ""
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
            }
        }
    }

    Component {
        id: backSide
        Item {
            id: backFace
            objectName: "flashcardBack"
            width: body.width
            height: body.height
            // The body turned half way round: mirrored back so it reads correctly.
            transform: Scale { origin.x: backFace.width / 2; xScale: -1 }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Tokens.alpha(Tokens.primary, 0.05) }
                    GradientStop { position: 1; color: Tokens.alpha(Tokens.secondary, 0.05) }
                }
            }
            Flickable {
                id: backScroll
                objectName: "flashcardBackScroll"
                anchors.fill: parent
                anchors.margins: Tokens.spacingMedium
                contentHeight: backColumn.implicitHeight
                flickableDirection: Flickable.VerticalFlick
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // The column takes the presses on the back: a tap between its controls turns the
                // card back (a vertical drag still scrolls it).
                MouseArea {
                    objectName: "flashcardBackTap"
                    width: backScroll.width
                    height: Math.max(backColumn.implicitHeight, backScroll.height)
                    enabled: root.isInteractive
                    onClicked: root.handleTap()
                }
                ColumnLayout {
                    id: backColumn
                    width: backScroll.width
                    spacing: Tokens.spacingMedium

                    // Title: the word (or sentence), its pronunciation and stress, gerunds.
                    SectionCard {
                        objectName: "flashcardTitleCard"
                        ClickableWord {
                            objectName: "flashcardTitleWord"
                            visible: !root.isSentenceMode
                            Layout.maximumWidth: parent.width - 40
                            word: root.russianText
                            highlight: true
                            underline: true
                            font: Qt.font({ family: WordWidgetRules.russianFontFamily, pixelSize: Tokens.fontSizeHeadline, bold: true })
                            onTapped: (word) => WordQueryOpener.open(word)
                        }
                        ClickableText {
                            objectName: "flashcardTitleText"
                            visible: root.isSentenceMode
                            Layout.fillWidth: true
                            text: root.russianText
                            isRussian: true
                            font: Qt.font({ family: WordWidgetRules.russianFontFamily, pixelSize: Tokens.fontSizeMedium, bold: true })
                            color: Tokens.text
                            onWordTapped: (word) => WordQueryOpener.open(word)
                        }
                        PronunciationDisplayWidget {
                            visible: !root.isSentenceMode
                            word: root.flashcard.word ?? ""
                            pronunciation: root.flashcard.pronunciation ?? ""
                            showIpa: (root.flashcard.pronunciation ?? "").length === 0
                        }
                        WordStressWidget {
                            visible: !root.isSentenceMode
                            word: root.flashcard.word ?? ""
                            displayStyle: "standard"
                            alignment: Qt.AlignLeft
                        }
                        LayoutRepeater {
                            model: !root.isSentenceMode && root.cyrillic && root.morphologyEnabled ? 1 : 0
                            delegate: GerundDisplayWidget {
                                Layout.fillWidth: true
                                verb: root.flashcard.word ?? ""
                                partOfSpeech: root.flashcard.partOfSpeech ?? ""
                                compact: true
                            }
                        }
                        PlayButton {
                            objectName: "flashcardBackPlay"
                            side: 40
                            onTapped: root.hasPlayAudio ? root.playAudio() : root.speak(root.russianText)
                        }
                    }

                    SectionCard {
                        objectName: "flashcardTranslationCard"
                        heading: "翻译"
                        icon: "translate"
                        Rectangle {
                            objectName: "flashcardPartOfSpeech"
                            visible: !root.isSentenceMode && (root.flashcard.partOfSpeech ?? "") !== ""
                            implicitWidth: posText.implicitWidth + 2 * Tokens.spacingSmall
                            implicitHeight: posText.implicitHeight + Tokens.spacingTiny
                            radius: Tokens.radiusSmall
                            color: "transparent"
                            border.width: Tokens.borderWidth
                            border.color: Tokens.alpha(Tokens.primary, 0.5)
                            Text {
                                id: posText
                                anchors.centerIn: parent
                                text: root.flashcard.partOfSpeech ?? ""
                                textFormat: Text.PlainText
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeCaption
                                color: Tokens.primary
                            }
                        }
                        Text {
                            objectName: "flashcardTranslation"
                            Layout.fillWidth: true
                            text: root.meaning
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 10
                            elide: Text.ElideRight
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeMedium
                            color: Tokens.text
                        }
                    }

                    LayoutRepeater {
                        model: !root.isSentenceMode && root.cyrillic ? 1 : 0
                        delegate: WordFollowReadingWidget {
                            Layout.fillWidth: true
                            refText: root.flashcard.word ?? ""
                            language: "ru"
                            onPlayAudio: root.hasPlayAudio ? root.playAudio() : root.speak(root.flashcard.word ?? "")
                        }
                    }

                    LayoutRepeater {
                        model: !root.isSentenceMode && (root.flashcard.id ?? "") !== "" && root.sharingEnabled ? 1 : 0
                        delegate: WordPronunciationTab {
                            id: recordings
                            objectName: "flashcardRecordings"
                            Layout.fillWidth: true
                            Layout.preferredHeight: Math.min(350, recordings.implicitHeight)
                            wordId: root.flashcard.id ?? ""
                            word: root.flashcard.word ?? ""
                        }
                    }

                    LayoutRepeater {
                        model: !root.isSentenceMode && root.cyrillic ? 1 : 0
                        delegate: CaseRelationSimpleWidget {
                            Layout.fillWidth: true
                            word: root.flashcard.word ?? ""
                            partOfSpeech: root.flashcard.partOfSpeech ?? ""
                        }
                    }

                    SectionCard {
                        objectName: "flashcardExampleCard"
                        visible: !root.isSentenceMode && (root.flashcard.exampleSentence ?? "") !== ""
                        heading: "例句"
                        icon: "format_quote"
                        PlayButton {
                            side: 32
                            onTapped: root.hasPlayExampleAudio ? root.playExampleAudio() : root.speak(root.flashcard.exampleSentence ?? "")
                        }
                        ClickableText {
                            Layout.fillWidth: true
                            text: root.flashcard.exampleSentence ?? ""
                            isRussian: true
                            font: Qt.font({ family: WordWidgetRules.russianFontFamily, pixelSize: Tokens.fontSizeBody })
                            color: Tokens.text
                            onWordTapped: (word) => WordQueryOpener.open(word)
                        }
                        Text {
                            visible: text !== ""
                            Layout.fillWidth: true
                            text: root.flashcard.exampleTranslation ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 5
                            elide: Text.ElideRight
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            color: Tokens.secondaryText
                        }
                    }

                    SectionCard {
                        objectName: "flashcardDescriptionCard"
                        visible: (root.flashcard.description ?? "") !== ""
                        heading: "详细解释"
                        icon: "info"
                        Text {
                            Layout.fillWidth: true
                            text: root.flashcard.description ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 20
                            elide: Text.ElideRight
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            color: Tokens.text
                        }
                    }

                    LayoutRepeater {
                        model: !root.isSentenceMode && (root.flashcard.id ?? "") !== "" ? 1 : 0
                        delegate: WordNoteWidget {
                            Layout.fillWidth: true
                            wordId: root.flashcard.id ?? ""
                            word: root.flashcard.word ?? ""
                            spacing: 16
                        }
                    }

                    LayoutRepeater {
                        model: !root.isSentenceMode && root.cyrillic && root.morphologyEnabled ? 1 : 0
                        delegate: Rectangle {
                            id: declensionFrame
                            objectName: "flashcardDeclension"
                            Layout.fillWidth: true
                            implicitHeight: declension.implicitHeight + 2 * Tokens.spacingSmall
                            radius: Tokens.radiusLarge
                            color: "transparent"
                            border.width: Tokens.borderWidth
                            border.color: Tokens.alpha(Tokens.border, 0.6)
                            DeclensionWidget {
                                id: declension
                                x: Tokens.spacingSmall
                                y: Tokens.spacingSmall
                                width: declensionFrame.width - 2 * Tokens.spacingSmall
                                word: root.flashcard.word ?? ""
                            }
                        }
                    }
                }
            }
            FavoriteWordButton {
                objectName: "flashcardFavorite"
                visible: !root.isSentenceMode
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: Tokens.spacingMedium
                wordId: root.flashcard.id ?? ""
                word: root.flashcard.translation ?? ""
                source: "闪卡学习"
            }
        }
    }
}
