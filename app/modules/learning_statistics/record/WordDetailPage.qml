pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Favorites
import Zorkamo.WordWidgets
import Zorkamo.WordLookup
import Zorkamo.Dictionary
import Zorkamo.LearningStatistics

// "单词详情": one learned word a page, swiped through the words the record has loaded (the next
// page is asked for near the end); the position, the hide button for the translation and the
// more sheet (speak, copy, report) in the bar.
AppPage {
    id: root
    objectName: "wordDetailPage"

    required property WordDetailController controller
    required property RouteContext route

    // A panel header's tap area: an ink spreads from the touch while it is pressed.
    component HeaderTapArea: Item {
        id: area
        signal tapped()
        anchors.fill: parent
        InkRipple {
            id: headerInk
            anchors.fill: parent
            anchors.margins: -Tokens.spacingTiny
            radius: Tokens.radiusSmall
            color: Tokens.alpha(Tokens.primary, 0.12)
            opacity: 0
        }
        ParallelAnimation {
            id: spreadHeaderInk
            NumberAnimation { target: headerInk; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
            NumberAnimation { target: headerInk; property: "opacity"; to: 1; duration: Tokens.durationFast }
        }
        NumberAnimation {
            id: fadeHeaderInk
            target: headerInk
            property: "opacity"
            to: 0
            duration: Tokens.durationMedium
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onPressed: mouse => {
                fadeHeaderInk.stop()
                headerInk.center = Qt.point(mouse.x + Tokens.spacingTiny, mouse.y + Tokens.spacingTiny)
                spreadHeaderInk.restart()
            }
            onReleased: fadeHeaderInk.restart()
            onCanceled: fadeHeaderInk.restart()
            onClicked: area.tapped()
        }
    }

    component SectionCard: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        implicitHeight: inner.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusLarge
        color: Tokens.card
        border.width: Tokens.borderWidth
        border.color: Tokens.border
        ColumnLayout {
            id: inner
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: parent.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingSmall
        }
    }

    component SectionTitle: Text {
        font.pixelSize: Tokens.fontSizeMedium
        font.bold: true
        font.family: Tokens.fontFamily
        color: Tokens.text
    }

    // The more button was pressed while a finger still moved the pages.
    property bool morePending: false
    function openMoreSheet() {
        if (root.controller.takeSheetWord())
            moreSheet.open()
    }

    title: "单词详情"
    appBar.objectName: "appBar"
    // On a narrow phone the position and the two buttons go under the bar rather than cut the title.
    appBar.wrapActions: true
    actions: [
        AppBarPill {
            objectName: "progressPill"
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "swipe"
                size: Tokens.fontSizeBody
                color: Tokens.primary
            }
            Text {
                objectName: "progressCurrent"
                text: String(root.controller.currentIndex + 1)
                font.pixelSize: Tokens.fontSizeBody
                font.bold: true
                color: Tokens.primary
            }
            Text {
                objectName: "progressTotal"
                text: "/" + root.controller.totalCount
                font.pixelSize: Tokens.fontSizeCaption
                color: Tokens.secondaryText
            }
        },
        UnifiedAppBarButton {
            objectName: "hideButton"
            icon: root.controller.hideTranslation ? "visibility_off" : "visibility"
            iconFamily: "Material Icons"
            tooltip: root.controller.hideTranslation ? "显示中文释义" : "隐藏中文释义"
            onPressed: root.controller.tapHideButton()
        },
        UnifiedAppBarButton {
            objectName: "moreButton"
            icon: "more_vert"
            iconFamily: "Material Icons"
            tooltip: "更多"
            // During a swipe the sheet is for the word it comes to rest on: a finger still on the
            // pages decides when it lets go, a glide ends at once on its word.
            onPressed: {
                if (pager.dragging) {
                    root.morePending = true
                    return
                }
                if (pager.moving)
                    pager.finishGlide()
                root.openMoreSheet()
            }
        }
    ]

    Item {
        anchors.fill: parent

        Column {
            objectName: "detailEmpty"
            anchors.centerIn: parent
            spacing: Tokens.spacingMedium
            visible: !root.controller.hasCurrentWord
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "inbox"
                size: 64
                color: Tokens.secondaryText
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "暂无单词数据"
                font.pixelSize: Tokens.fontSizeMedium
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
            KitButton {
                id: emptyBack
                objectName: "emptyBackButton"
                anchors.horizontalCenter: parent.horizontalCenter
                kind: "text"
                text: "返回"
                contentItem: Row {
                    spacing: Tokens.spacingTiny
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow_back"
                        size: emptyBack.font.pixelSize + 2
                        color: emptyBack.tone
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: emptyBack.text
                        font: emptyBack.font
                        color: emptyBack.tone
                    }
                }
                onClicked: root.controller.goBack()
            }
        }

        ListView {
            id: pager
            objectName: "wordPager"
            anchors.fill: parent
            visible: root.controller.hasCurrentWord
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            // The pager stands at once on the word it is given (the opened word, a list loaded
            // again): a slide there from the first word hid the word and lost a swipe made
            // meanwhile. A swipe still settles by the flick's own snap.
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: root.controller.words
            currentIndex: root.controller.currentIndex
            onCurrentIndexChanged: root.controller.setCurrentIndex(pager.currentIndex)
            onMovementEnded: {
                if (!root.morePending)
                    return
                root.morePending = false
                root.controller.setCurrentIndex(pager.currentIndex)
                root.openMoreSheet()
            }
            // The way the pages last moved, for the page a glide is on its way to.
            property real lastContentX: 0
            property int heading: 0
            onContentXChanged: {
                if (pager.contentX !== pager.lastContentX)
                    pager.heading = pager.contentX > pager.lastContentX ? 1 : -1
                pager.lastContentX = pager.contentX
            }
            // Ends a glide under way on the page it was going to: the next whole page in the way
            // it moved (a snapping glide goes no further).
            function finishGlide() {
                if (pager.count === 0 || pager.width <= 0)
                    return
                const at = (pager.contentX - pager.originX) / pager.width
                const page = Math.max(0, Math.min(pager.count - 1,
                    pager.heading > 0 ? Math.ceil(at - 0.01) : pager.heading < 0 ? Math.floor(at + 0.01) : Math.round(at)))
                pager.cancelFlick()
                pager.positionViewAtIndex(page, ListView.Beginning)
                root.controller.setCurrentIndex(page)
            }

            delegate: Flickable {
                id: wordPage
                required property var word
                required property int index
                readonly property bool shown: wordPage.index === root.controller.currentIndex

                objectName: "wordPage_" + wordPage.index
                width: pager.width
                height: pager.height
                contentHeight: sections.implicitHeight + Tokens.spacingSmall + 100
                boundsBehavior: Flickable.DragAndOvershootBounds
                flickableDirection: Flickable.VerticalFlick
                clip: true

                ColumnLayout {
                    id: sections
                    x: Tokens.spacingLarge
                    y: Tokens.spacingSmall
                    width: wordPage.width - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingLarge

                    // The hero card: the favourite heart, the word (tap to look it up), its
                    // pronunciation and stress, the mastery level and the play button.
                    SectionCard {
                        objectName: "heroCard"
                        FavoriteWordButton {
                            Layout.alignment: Qt.AlignRight
                            wordId: wordPage.word.wordId
                            word: wordPage.word.translation
                            source: "学习记录"
                            size: 36
                        }
                        // The word's width at its full size, as drawn: an unshown text, which the
                        // learner's text size enlarges as it does the word itself.
                        Text {
                            id: heroMetrics
                            readonly property real advanceWidth: heroMetrics.implicitWidth
                            visible: false
                            textFormat: Text.PlainText
                            text: wordPage.word.word
                            font: Qt.font({ family: Tokens.russianFontFamily, pixelSize: heroWord.fullSize, bold: true })
                        }
                        ClickableWord {
                            id: heroWord
                            objectName: "heroWord"
                            // A long word or phrase shrinks to fit the card (down to the title size)
                            // instead of being cut, at any text size. The room is the page less the column's and the
                            // card's margins and the word's box (4 a side), not the layout's width,
                            // which the word's own size feeds back into.
                            readonly property int fullSize: Tokens.fontSizeDisplay * 4 / 3
                            readonly property real room: Math.max(0, wordPage.width - 4 * Tokens.spacingLarge - 8)
                            // How much the learner's text size enlarges what is given here: the
                            // smallest size is the title's as drawn.
                            readonly property real enlargement: Math.max(1, heroMetrics.font.pixelSize / heroWord.fullSize)
                            readonly property int fittedSize: heroMetrics.advanceWidth <= heroWord.room
                                                              ? heroWord.fullSize
                                                              : Math.max(Math.ceil(Tokens.fontSizeTitle / heroWord.enlargement),
                                                                         Math.floor(heroWord.fullSize * heroWord.room / heroMetrics.advanceWidth * 0.97))
                            Layout.alignment: Qt.AlignHCenter
                            Layout.maximumWidth: parent.width
                            word: wordPage.word.word
                            font: Qt.font({ family: Tokens.russianFontFamily, pixelSize: heroWord.fittedSize, bold: true })
                            color: Tokens.text
                            onTapped: WordQueryOpener.open(wordPage.word.word)
                        }
                        Rectangle {
                            objectName: "pronunciationChip"
                            Layout.alignment: Qt.AlignHCenter
                            // A long word's transcription breaks into lines inside the card (at a
                            // large text size on a phone) instead of widening the chip past it.
                            Layout.maximumWidth: parent.width
                            visible: wordPage.word.pronunciation.length > 0
                            implicitWidth: pronunciation.implicitWidth + 2 * Tokens.spacingMedium
                            implicitHeight: pronunciation.implicitHeight + Tokens.spacingSmall
                            radius: Tokens.radiusMedium
                            color: Tokens.alpha(Tokens.primary, 0.08)
                            Text {
                                id: pronunciation
                                objectName: "pronunciationText"
                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, parent.width - 2 * Tokens.spacingMedium)
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: wordPage.word.pronunciation
                                textFormat: Text.PlainText
                                font.pixelSize: Tokens.fontSizeBody
                                font.family: Tokens.transcriptionFontFamily
                                color: Tokens.transcription
                            }
                        }
                        LayoutRepeater {
                            model: wordPage.word.isRussianWord ? 1 : 0
                            delegate: WordStressWidget {
                                objectName: "heroStress"
                                Layout.alignment: Qt.AlignHCenter
                                word: wordPage.word.word
                                fontSize: 13
                                displayStyle: "minimal"
                                alignment: Qt.AlignHCenter
                            }
                        }
                        // The mastery level: its name in a pill and the bar.
                        RowLayout {
                            Layout.fillWidth: true
                            Text {
                                Layout.fillWidth: true
                                text: "掌握程度"
                                font.pixelSize: Tokens.fontSizeCaption
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                            Rectangle {
                                objectName: "masteryPill"
                                implicitWidth: masteryLabel.implicitWidth + 2 * Tokens.spacingMedium
                                implicitHeight: masteryLabel.implicitHeight + Tokens.spacingTiny
                                radius: height / 2
                                color: Tokens.alpha(wordPage.word.masteryColor, 0.15)
                                Text {
                                    id: masteryLabel
                                    objectName: "masteryLabel"
                                    anchors.centerIn: parent
                                    textFormat: Text.PlainText
                                    text: wordPage.word.masteryLabel
                                    font.pixelSize: Tokens.fontSizeCaption
                                    font.bold: true
                                    font.family: Tokens.fontFamily
                                    color: wordPage.word.masteryColor
                                }
                            }
                        }
                        StatisticsBar {
                            objectName: "masteryTrack"
                            Layout.fillWidth: true
                            implicitHeight: 6
                            fraction: wordPage.word.masteryProgress
                            accent: wordPage.word.isMastered ? StatisticsStyle.green() : Tokens.primary
                        }
                        AudioPlayButton {
                            objectName: "playButton"
                            Layout.alignment: Qt.AlignHCenter
                            size: 40
                            label: "播放发音"
                            // Speaks the word shown: a tap is for the word shown when it came.
                            speaksFor: root.controller.currentIndex
                            onPressed: root.controller.speakWord()
                        }
                    }

                    // The translation: covered while the hide flag is on, else the part of
                    // speech, the translation and the tags.
                    LayoutRepeater {
                        model: root.controller.hideTranslation ? [wordPage.word.wordId] : []
                        delegate: HiddenTranslation {
                            objectName: "hiddenTranslation"
                            Layout.fillWidth: true
                            text: wordPage.word.translation
                            label: wordPage.word.partOfSpeech
                        }
                    }
                    SectionCard {
                        objectName: "translationCard"
                        visible: !root.controller.hideTranslation
                        Rectangle {
                            objectName: "partOfSpeechTag"
                            visible: wordPage.word.partOfSpeech.length > 0
                            implicitWidth: partOfSpeech.implicitWidth + 2 * Tokens.spacingSmall
                            implicitHeight: partOfSpeech.implicitHeight + Tokens.spacingTiny
                            radius: Tokens.radiusSmall
                            color: Tokens.alpha(Tokens.primary, 0.1)
                            Text {
                                id: partOfSpeech
                                anchors.centerIn: parent
                                text: wordPage.word.partOfSpeech
                                textFormat: Text.PlainText
                                font.pixelSize: Tokens.fontSizeCaption
                                font.bold: true
                                font.family: Tokens.fontFamily
                                // On the dark card the primary colour sinks into the tag's own tint: lifted
                                // towards the theme's ink there.
                                color: Tokens.dark ? Qt.tint(Tokens.primary, Tokens.alpha(Tokens.text, 0.4)) : Tokens.primary
                            }
                        }
                        Text {
                            objectName: "translationText"
                            Layout.fillWidth: true
                            text: wordPage.word.translation
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Tokens.fontSizeHeadline
                            font.weight: Font.DemiBold
                            font.family: Tokens.fontFamily
                            color: Tokens.text
                        }
                        // The tags without difficulty and level, as pills that wrap.
                        Flow {
                            objectName: "tagsRow"
                            Layout.fillWidth: true
                            visible: wordPage.word.visibleTags.length > 0
                            spacing: 8
                            Repeater {
                                model: wordPage.word.visibleTags
                                delegate: Rectangle {
                                    id: tagPill
                                    required property string modelData
                                    objectName: "tagPill"
                                    width: tagText.implicitWidth + 2 * Tokens.spacingSmall
                                    height: tagText.implicitHeight + Tokens.spacingTiny
                                    radius: height / 2
                                    color: Tokens.alpha(Tokens.secondary, 0.1)
                                    Text {
                                        id: tagText
                                        anchors.centerIn: parent
                                        text: tagPill.modelData
                                        textFormat: Text.PlainText
                                        font.pixelSize: Tokens.fontSizeCaption
                                        font.family: Tokens.fontFamily
                                        color: Tokens.secondary
                                    }
                                }
                            }
                        }
                    }

                    // The example with its play button; its translation behind a toggle
                    // while the hide flag is on.
                    SectionCard {
                        objectName: "exampleCard"
                        visible: wordPage.word.examples.length > 0
                        RowLayout {
                            Layout.fillWidth: true
                            SectionTitle { text: "例句"; Layout.fillWidth: true }
                            AudioPlayButton {
                                objectName: "examplePlayButton"
                                size: 36
                                speaksFor: root.controller.currentIndex
                                onPressed: root.controller.speakExample()
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: example.implicitHeight + 2 * Tokens.spacingMedium
                            radius: Tokens.radiusMedium
                            color: Tokens.alpha(Tokens.primary, 0.05)
                            Text {
                                id: example
                                x: Tokens.spacingMedium
                                y: Tokens.spacingMedium
                                width: parent.width - 2 * Tokens.spacingMedium
                                text: wordPage.word.examples
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.italic: true
                                font.pixelSize: Tokens.fontSizeBody
                                font.family: Tokens.russianFontFamily
                                color: Tokens.text
                            }
                        }
                        // Hidden translations: a box that cross-fades between the hint and
                        // the translation at a tap anywhere in it.
                        Item {
                            objectName: "exampleToggle"
                            readonly property bool open: wordPage.shown && root.controller.isExampleTranslationShown
                            Layout.fillWidth: true
                            visible: root.controller.hideTranslation && wordPage.word.exampleTranslation.length > 0
                            implicitHeight: Math.max(hint.implicitHeight, toggled.implicitHeight) + Tokens.spacingSmall
                            Row {
                                id: hint
                                anchors.centerIn: parent
                                spacing: Tokens.spacingTiny
                                opacity: parent.open ? 0 : 1
                                Behavior on opacity { NumberAnimation { duration: StatisticsStyle.crossFadeMs() } }
                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "touch_app"
                                    size: Tokens.fontSizeMedium + 2
                                    color: Tokens.secondaryText
                                }
                                Text {
                                    text: "点击查看翻译"
                                    font.pixelSize: Tokens.fontSizeSmall
                                    font.family: Tokens.fontFamily
                                    color: Tokens.secondaryText
                                }
                            }
                            Text {
                                id: toggled
                                objectName: "exampleToggleText"
                                width: parent.width
                                anchors.verticalCenter: parent.verticalCenter
                                opacity: parent.open ? 1 : 0
                                Behavior on opacity { NumberAnimation { duration: StatisticsStyle.crossFadeMs() } }
                                text: wordPage.word.exampleTranslation
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.controller.toggleExampleTranslation()
                            }
                        }
                        Text {
                            objectName: "exampleTranslation"
                            Layout.fillWidth: true
                            visible: wordPage.word.exampleTranslation.length > 0 && !root.controller.hideTranslation
                            text: wordPage.word.exampleTranslation
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                            color: Tokens.secondaryText
                        }
                    }

                    // Grammar, for a Russian word: the case government and the forms, in a
                    // panel that opens under its header (and stays open from word to word).
                    SectionCard {
                        id: grammarCard
                        objectName: "grammarCard"
                        visible: wordPage.word.isRussianWord
                        readonly property bool open: root.controller.isGrammarExpanded && wordPage.shown
                        // The panel fades in and out; a closing panel stays until it has faded.
                        property real panelOpacity: open ? 1 : 0
                        Behavior on panelOpacity { NumberAnimation { duration: StatisticsStyle.crossFadeMs() } }
                        readonly property bool panelKept: open || panelOpacity > 0
                        Item {
                            objectName: "grammarHeader"
                            Layout.fillWidth: true
                            implicitHeight: grammarTitle.implicitHeight + Tokens.spacingSmall
                            SectionTitle {
                                id: grammarTitle
                                anchors.verticalCenter: parent.verticalCenter
                                text: "语法与变格"
                            }
                            AppIcon {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                name: "expand_more"
                                size: Tokens.fontSizeTitle
                                color: Tokens.secondaryText
                                rotation: root.controller.isGrammarExpanded ? 180 : 0
                                Behavior on rotation { NumberAnimation { duration: StatisticsStyle.crossFadeMs() } }
                            }
                            HeaderTapArea {
                                objectName: "grammarHeaderArea"
                                onTapped: root.controller.toggleGrammarExpanded()
                            }
                        }
                        LayoutRepeater {
                            model: grammarCard.panelKept ? 1 : 0
                            delegate: ColumnLayout {
                                objectName: "grammarPanel"
                                Layout.fillWidth: true
                                spacing: Tokens.spacingMedium
                                opacity: grammarCard.panelOpacity
                                CaseRelationSimpleWidget {
                                    Layout.fillWidth: true
                                    word: wordPage.word.word
                                    partOfSpeech: wordPage.word.partOfSpeech
                                }
                                DeclensionWidget {
                                    Layout.fillWidth: true
                                    word: wordPage.word.word
                                }
                            }
                        }
                    }

                    // What other learners (and the user) recorded of the word.
                    CommunityPronunciationSection {
                        Layout.fillWidth: true
                        wordId: wordPage.word.wordId
                        word: wordPage.word.word
                        shown: wordPage.shown
                    }

                    // The user's notes on the word.
                    WordNoteWidget {
                        Layout.fillWidth: true
                        wordId: wordPage.word.wordId
                        word: wordPage.word.word
                        spacing: Tokens.spacingLarge
                    }

                    SectionCard {
                        id: statsCard
                        objectName: "statsCard"
                        readonly property bool open: root.controller.isStatsExpanded
                        // Like the grammar panel: the rows fade in and out, and stay until faded.
                        property real panelOpacity: open ? 1 : 0
                        Behavior on panelOpacity { NumberAnimation { duration: StatisticsStyle.crossFadeMs() } }
                        readonly property bool panelKept: open || panelOpacity > 0
                        Item {
                            objectName: "statsHeader"
                            Layout.fillWidth: true
                            implicitHeight: statsTitle.implicitHeight + Tokens.spacingSmall
                            SectionTitle {
                                id: statsTitle
                                anchors.verticalCenter: parent.verticalCenter
                                text: "学习统计"
                            }
                            AppIcon {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                name: "expand_more"
                                size: Tokens.fontSizeTitle
                                color: Tokens.secondaryText
                                rotation: root.controller.isStatsExpanded ? 180 : 0
                                Behavior on rotation { NumberAnimation { duration: StatisticsStyle.crossFadeMs() } }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.controller.toggleStatsExpanded()
                            }
                        }
                        LayoutRepeater {
                            model: statsCard.panelKept ? [
                                { icon: "menu_book", label: "所在词书", value: wordPage.word.wordbookTitle },
                                { icon: "school", label: "学习模式", value: wordPage.word.learningModeText },
                                { icon: "calendar_today", label: "首次学习", value: wordPage.word.firstLearnedDetail },
                                { icon: "history", label: "最近复习", value: wordPage.word.lastLearnedDetail }
                            ].filter(row => row.value.length > 0 || row.label === "所在词书" || row.label === "学习模式") : []
                            delegate: ColumnLayout {
                                id: statRow
                                required property var modelData
                                objectName: "statRow"
                                Layout.fillWidth: true
                                spacing: Tokens.spacingSmall
                                opacity: statsCard.panelOpacity
                                RowLayout {
                                    Layout.fillWidth: true
                                    AppIcon {
                                        name: statRow.modelData.icon
                                        size: Tokens.fontSizeBody + 2
                                        color: Tokens.primary
                                    }
                                    Text {
                                        textFormat: Text.PlainText
                                        text: statRow.modelData.label
                                        font.pixelSize: Tokens.fontSizeBody
                                        font.family: Tokens.fontFamily
                                        color: Tokens.secondaryText
                                    }
                                    Text {
                                        objectName: "statValue"
                                        Layout.fillWidth: true
                                        horizontalAlignment: Text.AlignRight
                                        text: statRow.modelData.value
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        font.pixelSize: Tokens.fontSizeBody
                                        font.bold: true
                                        font.family: Tokens.fontFamily
                                        color: Tokens.text
                                    }
                                }
                                Rectangle {
                                    visible: statRow.modelData.label !== "最近复习"
                                    Layout.fillWidth: true
                                    implicitHeight: 1
                                    color: Tokens.border
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The more sheet: speak, copy or report the word shown as it opened.
    Popup {
        id: moreSheet
        objectName: "moreSheet"
        parent: Overlay.overlay
        x: 0
        // Dragged down, the sheet follows the finger.
        y: parent ? parent.height - moreSheet.height + moreDrag.offset : 0
        // As tall as its content, however far a drag has moved it.
        height: moreSheetContent.implicitHeight + moreSheet.topPadding + moreSheet.bottomPadding
        onAboutToShow: moreDrag.reset()
        width: parent ? parent.width : 400
        modal: true
        // Holds the keys while open: Escape closes it instead of reaching the page below.
        focus: true
        padding: Tokens.spacingXLarge
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        // Rounded at the top only: the sheet stands on the window's bottom edge.
        background: Rectangle {
            color: Tokens.card
            radius: Tokens.radiusXLarge
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
        }
        ColumnLayout {
            id: moreSheetContent
            // A drag down anywhere on the sheet, its rows and buttons included, moves it and may close it.
            SheetDragHandler {
                id: moreDrag
                // The sheet's padding lies around the item this sits in: a drag from the sheet's edges starts here too.
                margin: moreSheet.padding
                sheetHeight: moreSheet.height
                onDismissed: moreSheet.close()
            }
            width: moreSheet.availableWidth
            spacing: Tokens.spacingSmall
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 40
                height: 4
                radius: Tokens.radiusTiny / 2
                color: Tokens.border
            }
            LayoutRepeater {
                model: [
                    { name: "speak", icon: "volume_up", title: "播放发音" },
                    { name: "copy", icon: "content_copy", title: "复制单词" },
                    { name: "report", icon: "report_problem", title: "反馈错误" }
                ]
                delegate: ItemDelegate {
                    id: option
                    required property var modelData
                    objectName: "moreOption_" + option.modelData.name
                    Layout.fillWidth: true
                    text: option.modelData.title
                    font.family: Tokens.fontFamily
                    // On the sheet's own colour (the style's fill is its light base, under which
                    // the dark theme's text cannot be read), tinted while pressed.
                    background: Rectangle {
                        radius: Tokens.radiusMedium
                        color: option.down ? Tokens.alpha(Tokens.primary, 0.12) : "transparent"
                    }
                    contentItem: Row {
                        spacing: Tokens.spacingMedium
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 36
                            height: 36
                            radius: Tokens.radiusMedium
                            color: Tokens.alpha(Tokens.primary, 0.1)
                            AppIcon {
                                anchors.centerIn: parent
                                name: option.modelData.icon
                                size: 20
                                color: Tokens.primary
                            }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: option.text
                            font: option.font
                            color: Tokens.text
                        }
                    }
                    onClicked: {
                        moreSheet.close()
                        if (option.modelData.name === "speak")
                            root.controller.speakSheetWord()
                        else if (option.modelData.name === "copy")
                            root.controller.copySheetWord()
                        else
                            root.controller.reportSheetWord()
                    }
                }
            }
        }
    }
}
