pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordLearning
import Zorkamo.WordWidgets
import Zorkamo.WordLookup
import Zorkamo.Dictionary
import Zorkamo.Favorites

// The view shown after an answer of the traditional learning mode: whether it was right, the word
// with its pronunciation, the correct answer with its explanation and example, and the word's
// study aids (follow-reading, community pronunciations, case government, notes, declension), with
// the buttons to go on, to mark the word as known and to keep it as a favourite. A pure view: the
// page passes the word data and gets every tap back as a signal.
Item {
    id: root
    objectName: "learningResultWidget"

    required property string word
    // "ru" or "zh": the language of `word`.
    required property string language
    required property string correctAnswer
    property string pronunciation: ""
    property string partOfSpeech: ""
    required property string explanation
    property string exampleSentence: ""
    property string exampleTranslation: ""
    required property bool isCorrect
    // "" when the word has no id.
    property string wordId: ""
    // The favourite heart the page built for the word; made once per place it shows. Its `wordId`
    // and `word` properties, when it has them, are set to the view's id and correct answer; its
    // `toggle()`, when it has one, is what a tap on the favourite section does.
    property Component favoriteButton: null
    // The community pronunciation tab of the word, provided by the page; its `wordId` and `word`
    // properties, when it has them, are set to the view's.
    property Component pronunciationTab: null
    // The window's top and bottom system insets, kept free.
    property real topInset: 0
    property real bottomInset: 0

    function fillFavorite(star: QtObject): void {
        if (!star)
            return
        if ("wordId" in star)
            star["wordId"] = Qt.binding(() => root.wordId)
        if ("word" in star)
            star["word"] = Qt.binding(() => root.correctAnswer)
    }

    signal next()
    signal playAudio()
    signal playExampleAudio()
    signal slash()

    readonly property bool isLargeScreen: Screens.isLargeScreen
    readonly property bool isDesktop: Screens.isDesktop
    readonly property bool dark: Tokens.dark

    LearningResultWidgetState {
        id: result
        word: root.word
        language: root.language
        pronunciation: root.pronunciation
        partOfSpeech: root.partOfSpeech
        exampleSentence: root.exampleSentence
        exampleTranslation: root.exampleTranslation
        isCorrect: root.isCorrect
        wordId: root.wordId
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
                    objectName: "resultScroll"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentWidth: width
                    contentHeight: phoneSections.implicitHeight + 40
                    boundsBehavior: Flickable.DragOverBounds
                    Sections {
                        id: phoneSections
                        x: 20
                        y: 20
                        width: phoneScroll.width - 40
                        tablet: false
                    }
                }
                PhoneBottomBar { Layout.fillWidth: true }
            }
        }

        Repeater {
            model: root.isLargeScreen ? 1 : 0
            delegate: RowLayout {
                objectName: "tabletLayout"
                width: layoutArea.width
                height: layoutArea.height
                spacing: 0
                Flickable {
                    id: tabletScroll
                    objectName: "resultScroll"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentWidth: width
                    contentHeight: tabletSections.implicitHeight + 64
                    boundsBehavior: Flickable.DragAndOvershootBounds
                    Sections {
                        id: tabletSections
                        x: 32
                        y: 32
                        width: tabletScroll.width - 64
                        tablet: true
                    }
                }
                Rectangle {
                    objectName: "actionPanel"
                    Layout.fillHeight: true
                    Layout.preferredWidth: result.actionPanelWidth(root.isDesktop)
                    color: Tokens.alpha(Tokens.card, 0.6)
                    Rectangle {
                        width: Tokens.borderWidth
                        height: parent.height
                        color: Tokens.alpha(Tokens.primary, 0.1)
                    }
                    Flickable {
                        id: actionScroll
                        anchors.fill: parent
                        clip: true
                        contentWidth: width
                        contentHeight: actions.implicitHeight + 48 + 32
                        ActionPanel {
                            id: actions
                            x: 24
                            y: 24 + 32
                            width: actionScroll.width - 48
                        }
                    }
                }
            }
        }

    }

    // The content column, the same on both layouts.
    component Sections: ColumnLayout {
        id: column
        property bool tablet: false
        spacing: column.tablet ? 24 : 20

        WordDetailCard {
            objectName: "section_wordDetail"
            Layout.fillWidth: true
        }
        ContentCard {
            objectName: "section_content"
            Layout.fillWidth: true
        }
        // A section whose component shows nothing (switched off, no data) takes no gap either.
        ColumnLayout {
            objectName: "section_followReading"
            visible: result.showFollowReading && followReading.implicitHeight > 0
            Layout.fillWidth: true
            WordFollowReadingWidget {
                id: followReading
                Layout.fillWidth: true
                refText: root.word
                language: root.language
                onPlayAudio: root.playAudio()
            }
        }
        ColumnLayout {
            objectName: "section_pronunciationSharing"
            // The slot takes no space without the page's tab.
            visible: result.showPronunciationSharing && root.pronunciationTab !== null
            Layout.fillWidth: true
            spacing: 0
            Loader {
                id: sharingTab
                Layout.fillWidth: true
                Layout.maximumHeight: 350
                Layout.preferredHeight: sharingTab.item ? Math.min(350, (sharingTab.item as Item).implicitHeight) : 0
                clip: true
                active: result.showPronunciationSharing && root.pronunciationTab !== null
                sourceComponent: root.pronunciationTab
                onLoaded: {
                    const tab = sharingTab.item as Item
                    tab.objectName = "pronunciation_" + root.wordId
                    if ("wordId" in tab)
                        tab["wordId"] = root.wordId
                    if ("word" in tab)
                        tab["word"] = root.word
                    tab.width = Qt.binding(() => sharingTab.width)
                }
            }
            // The tab's own gap below it, before the next section's.
            Item { implicitHeight: sharingTab.active ? 20 : 0 }
        }
        ColumnLayout {
            objectName: "section_caseRelation"
            visible: result.showCaseRelation && caseRelation.implicitHeight > 0
            Layout.fillWidth: true
            CaseRelationSimpleWidget {
                id: caseRelation
                Layout.fillWidth: true
                word: result.showCaseRelation ? root.word : ""
                partOfSpeech: root.partOfSpeech
            }
        }
        ColumnLayout {
            objectName: "section_notes"
            id: notesSection
            property Item notes: null
            visible: result.showNotes && notesSection.notes !== null && notesSection.notes.implicitHeight > 0
            Layout.fillWidth: true
            LayoutRepeater {
                model: result.showNotes ? 1 : 0
                // A deleted delegate leaves the property null.
                onItemAdded: (index, item) => { notesSection.notes = item }
                delegate: WordNoteWidget {
                    Layout.fillWidth: true
                    wordId: root.wordId
                    word: root.word
                    spacing: column.tablet ? 24 : 16
                }
            }
        }
        Rectangle {
            objectName: "section_morphology"
            visible: result.showMorphology
            Layout.fillWidth: true
            implicitHeight: result.showMorphology ? declension.implicitHeight + 32 : 0
            radius: Tokens.radiusXLarge
            color: Tokens.alpha(Tokens.primary, root.dark ? 0.08 : 0.04)
            border.width: Tokens.borderWidth
            border.color: Tokens.alpha(Tokens.primary, 0.1)
            ColumnLayout {
                id: declension
                x: 16
                y: 16
                width: parent.width - 32
                LayoutRepeater {
                    model: result.showMorphology ? 1 : 0
                    delegate: DeclensionWidget {
                        Layout.fillWidth: true
                        word: root.word
                    }
                }
            }
        }
        Item {
            objectName: "closingGap"
            implicitHeight: column.tablet ? 32 : 48
        }
    }

    // The result badge with the heart, the word, its pronunciation, stress and gerunds, and the
    // play button.
    component WordDetailCard: Rectangle {
        id: detail
        implicitHeight: detailColumn.implicitHeight + 64
        radius: Tokens.radiusHuge
        color: Tokens.card
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(Tokens.primary, 0.08)

        // Two soft circles in the corners, kept inside the rounded edge.
        Rectangle {
            x: detail.width - width - 20
            y: 20
            width: 110
            height: 110
            radius: height / 2
            color: Tokens.alpha(Tokens.primary, 0.06)
        }
        Rectangle {
            x: 20
            y: detail.height - height - 20
            width: 84
            height: 84
            radius: height / 2
            color: Tokens.alpha(result.resultColor, 0.07)
        }

        ColumnLayout {
            id: detailColumn
            x: 32
            y: 32
            width: detail.width - 64
            spacing: Tokens.spacingLarge

            RowLayout {
                Layout.fillWidth: true
                ResultChip { objectName: "resultBadge" }
                Item { Layout.fillWidth: true }
                Loader {
                    objectName: "detailFavoriteButton"
                    id: detailFavoriteButton
                    sourceComponent: root.favoriteButton
                    onLoaded: root.fillFavorite(detailFavoriteButton.item)
                }
            }
            ClickableWord {
                id: bigWord
                objectName: "resultWord"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: detailColumn.width
                word: root.word
                highlight: result.highlightWord
                underline: false
                wrap: true
                font.pixelSize: result.wordFontSize
                font.weight: Font.Black
                font.family: Tokens.fontFamily
                onTapped: (word) => WordQueryOpener.open(word)
                NumberAnimation on scale {
                    from: 0.8
                    to: 1
                    duration: Tokens.durationLong
                    easing.type: Easing.OutElastic
                }
            }
            Rectangle {
                objectName: "pronunciationBadge"
                visible: result.showPronunciationBadge
                Layout.alignment: Qt.AlignHCenter
                // A phrase's pronunciation wraps inside the card.
                Layout.maximumWidth: detailColumn.width
                implicitWidth: badgeLine.implicitWidth + 24
                implicitHeight: badgeLine.implicitHeight + 12
                radius: Tokens.radiusMedium
                color: Tokens.alpha(Tokens.primary, root.dark ? 0.12 : 0.06)
                PronunciationDisplayWidget {
                    id: badgeLine
                    anchors.centerIn: parent
                    pronunciation: result.badgePronunciation
                    word: root.word
                    language: root.language
                    showIpa: result.badgeComputesIpa
                    maximumWidth: detailColumn.width - 24
                    hasStyle: true
                    styleFont: Qt.font({ family: "monospace", pixelSize: Tokens.fontSizeBody })
                    styleColor: Tokens.secondaryText
                }
            }
            ColumnLayout {
                objectName: "resultStress"
                visible: result.showStress
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: detailColumn.width
                WordStressWidget {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: detailColumn.width
                    word: result.showStress ? root.word : ""
                    fontSize: 16
                    color: Tokens.alpha(Tokens.primary, 0.8)
                    displayStyle: "minimal"
                    alignment: Qt.AlignHCenter
                }
            }
            ColumnLayout {
                objectName: "resultGerund"
                visible: result.showGerund
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: detailColumn.width
                LayoutRepeater {
                    model: result.showGerund ? 1 : 0
                    delegate: GerundDisplayWidget {
                        Layout.alignment: Qt.AlignHCenter
                        // Its groups wrap inside the card when they do not fit on one row.
                        Layout.maximumWidth: detailColumn.width
                        verb: root.word
                        partOfSpeech: root.partOfSpeech
                        compact: true
                    }
                }
            }
            Item {
                Layout.fillWidth: true
                implicitHeight: 64 + 8
                Item {
                    objectName: "resultPlayButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64
                    height: 64
                    Rectangle {
                        x: 2
                        y: 6
                        width: 60
                        height: 60
                        radius: Tokens.radiusPill
                        color: Tokens.alpha(Tokens.primary, 0.3)
                    }
                    // The primary gradient, top left to bottom right.
                    GradientSurface {
                        anchors.fill: parent
                        radius: height / 2
                        scale: playTap.pressed ? 0.94 : 1
                        colors: [Tokens.primary, Tokens.alpha(Tokens.primary, 0.8)]
                        LearningIcon { anchors.centerIn: parent; name: "volumeUp"; size: 30; color: "white" }
                    }
                    TapHandler {
                        id: playTap
                        onTapped: root.playAudio()
                    }
                }
            }
        }
    }

    component ResultChip: Rectangle {
        implicitWidth: chipRow.implicitWidth + 24
        implicitHeight: chipRow.implicitHeight + 12
        radius: height / 2
        color: Tokens.alpha(result.resultColor, root.dark ? 0.15 : 0.08)
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(result.resultColor, root.dark ? 0.3 : 0.2)
        RowLayout {
            id: chipRow
            anchors.centerIn: parent
            spacing: 6
            LearningIcon { objectName: "resultIcon_" + result.cardIcon; name: result.cardIcon; size: 18; color: result.resultColor }
            Text {
                objectName: "resultLabel"
                text: result.resultLabel
                color: result.resultColor
                font.pixelSize: Tokens.fontSizeSmall
                font.bold: true
                font.family: Tokens.fontFamily
            }
        }
    }

    // The part of speech with the correct answer, the explanation and the example.
    component ContentCard: Item {
        id: contentCard
        implicitHeight: cardBody.implicitHeight
        // The standard card shadow of the theme.
        readonly property var shadow: KitStyle.standardShadow(Tokens.dark)
        ShadowOf {
            target: cardBody
            shadow: contentCard.shadow
            cornerRadius: Tokens.radiusXXLarge
        }
        Rectangle {
            id: cardBody
            width: contentCard.width
            implicitHeight: contentColumn.implicitHeight
            radius: Tokens.radiusXXLarge
            color: Tokens.card
            ColumnLayout {
                id: contentColumn
                width: cardBody.width
                spacing: 0
                Item {
                    id: header
                    objectName: "contentHeader"
                    Layout.fillWidth: true
                    implicitHeight: headerColumn.implicitHeight + 40
                    clip: true
                    // Rounded at the top with the card, square where the explanation starts.
                    Rectangle {
                        width: header.width
                        height: header.height + Tokens.radiusXXLarge
                        radius: Tokens.radiusXXLarge
                        color: Tokens.alpha(Tokens.primary, root.dark ? 0.12 : 0.06)
                    }
                    ColumnLayout {
                        id: headerColumn
                        x: 20
                        y: 20
                        width: parent.width - 40
                        spacing: Tokens.spacingMedium
                        Rectangle {
                            implicitWidth: posText.implicitWidth + 20
                            implicitHeight: posText.implicitHeight + 8
                            radius: Tokens.radiusSmall
                            color: Tokens.primary
                            Text {
                                id: posText
                                objectName: "partOfSpeechChip"
                                anchors.centerIn: parent
                                text: result.partOfSpeechChip
                                color: "white"
                                font.pixelSize: Tokens.fontSizeCaption
                                font.bold: true
                                font.family: Tokens.fontFamily
                            }
                        }
                        Text {
                            objectName: "correctAnswer"
                            Layout.fillWidth: true
                            text: root.correctAnswer
                            wrapMode: Text.Wrap
                            color: Tokens.text
                            font.pixelSize: Tokens.fontSizeHeadline
                            font.weight: Font.ExtraBold
                            font.family: Tokens.fontFamily
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                    implicitHeight: explanationBox.implicitHeight + 40
                    Rectangle {
                        id: explanationBox
                        x: 20
                        y: 20
                        width: parent.width - 40
                        implicitHeight: explanationText.implicitHeight + 32
                        radius: Tokens.radiusMedium
                        color: root.dark ? Tokens.alpha("white", 0.04) : Tokens.alpha(Tokens.primary, 0.03)
                        Text {
                            id: explanationText
                            objectName: "explanation"
                            x: 16
                            y: 16
                            width: parent.width - 32
                            text: root.explanation
                            wrapMode: Text.Wrap
                            lineHeight: 1.6
                            color: Tokens.text
                            font.pixelSize: Tokens.fontSizeBody
                            font.family: Tokens.fontFamily
                        }
                    }
                }
                ColumnLayout {
                    objectName: "examplePart"
                    visible: result.hasExample
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.bottomMargin: 20
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: Tokens.alpha(Tokens.primary, 0.12)
                    }
                    RowLayout {
                        spacing: 6
                        LearningIcon { name: "quote"; size: 18; color: Tokens.primary }
                        Text {
                            text: "单词例句"
                            color: Tokens.primary
                            font.pixelSize: Tokens.fontSizeSmall
                            font.bold: true
                            font.family: Tokens.fontFamily
                        }
                    }
                    ClickableText {
                        objectName: "exampleSentence"
                        Layout.fillWidth: true
                        text: root.exampleSentence
                        isRussian: root.language === "ru"
                        font.pixelSize: 17
                        font.weight: Font.Bold
                        font.family: Tokens.fontFamily
                        onWordTapped: (word) => WordQueryOpener.open(word)
                    }
                    Text {
                        objectName: "exampleTranslation"
                        visible: result.showExampleTranslation
                        Layout.fillWidth: true
                        text: root.exampleTranslation
                        wrapMode: Text.Wrap
                        color: Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                    }
                    Rectangle {
                        objectName: "readExampleButton"
                        Layout.alignment: Qt.AlignRight
                        implicitWidth: readRow.implicitWidth + 20
                        implicitHeight: readRow.implicitHeight + 10
                        radius: Tokens.radiusPill
                        color: Tokens.alpha(Tokens.primary, readTap.pressed ? 0.2 : 0.1)
                        RowLayout {
                            id: readRow
                            anchors.centerIn: parent
                            spacing: 4
                            LearningIcon { name: "volumeUp"; size: 16; color: Tokens.primary }
                            Text {
                                text: "朗读例句"
                                color: Tokens.primary
                                font.pixelSize: Tokens.fontSizeCaption
                                font.bold: true
                                font.family: Tokens.fontFamily
                            }
                        }
                        TapHandler {
                            id: readTap
                            onTapped: root.playExampleAudio()
                        }
                    }
                }
            }
        }
    }

    // "斩掉它" and "学习下一个" under the phone layout.
    component PhoneBottomBar: LearningBottomPanel {
        ModulePalette { id: phoneBottomBarColors; source: ":/word_learning/palette.json" }
        bottomInset: root.bottomInset
        RowLayout {
            anchors.fill: parent
            spacing: 12
            LearningActionButton {
                objectName: "slashButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                text: "斩掉它"
                icon: "bolt"
                textColor: phoneBottomBarColors.color("slashText")
                fromColor: phoneBottomBarColors.color("slashFrom")
                toColor: phoneBottomBarColors.color("slashTo")
                borderColor: phoneBottomBarColors.color("slashBorder")
                onClicked: root.slash()
            }
            LearningActionButton {
                objectName: "nextButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                Layout.fillHeight: true
                text: "学习下一个"
                icon: "arrowForward"
                iconInCircle: true
                iconAfter: true
                fromColor: Tokens.primary
                toColor: Tokens.alpha(Tokens.primary, 0.85)
                shadowColor: Tokens.alpha(Tokens.primary, 0.3)
                onClicked: root.next()
            }
        }
    }

    // The tablet's action panel: status, next, slash and the favourite section.
    component ActionPanel: ColumnLayout {
        ModulePalette { id: actionPanelColors; source: ":/word_learning/palette.json" }
        spacing: 0
        Rectangle {
            objectName: "tabletStatusChip"
            Layout.fillWidth: true
            implicitHeight: statusRow.implicitHeight + 24
            radius: Tokens.radiusLarge
            color: Tokens.alpha(result.resultColor, root.dark ? 0.15 : 0.08)
            border.width: Tokens.borderWidth
            border.color: Tokens.alpha(result.resultColor, root.dark ? 0.3 : 0.2)
            RowLayout {
                id: statusRow
                anchors.centerIn: parent
                spacing: Tokens.spacingSmall
                LearningIcon { objectName: "statusIcon_" + result.resultIcon; name: result.resultIcon; size: 22; color: result.resultColor }
                Text {
                    objectName: "tabletStatusLabel"
                    text: result.resultLabel
                    color: result.resultColor
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    font.family: Tokens.fontFamily
                }
            }
        }
        Item { implicitHeight: 16 }
        PanelButton {
            objectName: "tabletNextButton"
            Layout.fillWidth: true
            implicitHeight: 66
            icon: "arrowForward"
            title: "学习下一个"
            subtitle: "继续当前学习进度"
            fromColor: Tokens.primary
            toColor: Tokens.alpha(Tokens.primary, 0.82)
            onClicked: root.next()
        }
        Item { implicitHeight: 12 }
        PanelButton {
            objectName: "tabletSlashButton"
            Layout.fillWidth: true
            implicitHeight: 62
            icon: "bolt"
            title: "斩掉它"
            subtitle: "标记为已完全掌握"
            fromColor: actionPanelColors.color("slash")
            toColor: actionPanelColors.color("slashDeep")
            // Flat: only the next button stands out with a glow.
            glow: false
            onClicked: root.slash()
        }
        Item { implicitHeight: 12 }
        Rectangle {
            objectName: "tabletFavoriteSection"
            Layout.fillWidth: true
            implicitHeight: favRow.implicitHeight + 32
            radius: Tokens.radiusLarge
            color: root.dark ? Tokens.alpha("white", 0.04) : Tokens.alpha(actionPanelColors.color("favoriteSoft"), 0.6)
            border.width: Tokens.borderWidth
            border.color: Tokens.favorite
            // The whole section stands for its heart.
            MouseArea {
                objectName: "favoriteSectionArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    const star = panelFavoriteButton.item
                    if (star && typeof star.toggle === "function")
                        star.toggle()
                }
            }
            RowLayout {
                id: favRow
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                spacing: Tokens.spacingMedium
                Rectangle {
                    implicitWidth: 36
                    implicitHeight: 36
                    radius: height / 2
                    color: Tokens.alpha(Tokens.favorite, 0.15)
                    LearningIcon { anchors.centerIn: parent; name: "favorite"; size: 18; color: Tokens.favorite }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        text: "收藏单词"
                        color: Tokens.text
                        font.pixelSize: Tokens.fontSizeBody
                        font.bold: true
                        font.family: Tokens.fontFamily
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "加入收藏夹随时复习"
                        elide: Text.ElideRight
                        color: Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                    }
                }
                Loader {
                    objectName: "panelFavoriteButton"
                    id: panelFavoriteButton
                    sourceComponent: root.favoriteButton
                    onLoaded: root.fillFavorite(panelFavoriteButton.item)
                }
            }
        }
    }

    component PanelButton: Item {
        id: panelButton
        required property string icon
        required property string title
        required property string subtitle
        required property color fromColor
        required property color toColor
        property bool glow: true
        signal clicked()

        ShadowOf {
            visible: panelButton.glow
            target: panelFace
            shadow: ({color: Tokens.alpha(panelButton.fromColor, 0.3), x: 0, y: 6, blur: 16, spread: 0})
            cornerRadius: Tokens.radiusLarge
        }
        Rectangle {
            id: panelFace
            anchors.fill: parent
            radius: Tokens.radiusLarge
            scale: panelTap.pressed ? 0.97 : 1
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: panelButton.fromColor }
                GradientStop { position: 1; color: panelButton.toColor }
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                spacing: Tokens.spacingMedium
                Rectangle {
                    implicitWidth: 36
                    implicitHeight: 36
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha("white", 0.2)
                    LearningIcon { anchors.centerIn: parent; name: panelButton.icon; size: 20; color: "white" }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "panelButtonTitle"
                        text: panelButton.title
                        color: "white"
                        font.pixelSize: Tokens.fontSizeMedium
                        font.bold: true
                        font.family: Tokens.fontFamily
                    }
                    Text {
                        Layout.fillWidth: true
                        text: panelButton.subtitle
                        elide: Text.ElideRight
                        color: Tokens.alpha("white", 0.85)
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                    }
                }
                LearningIcon { name: "chevronRight"; size: 22; color: Tokens.alpha("white", 0.9) }
            }
        }
        TapHandler {
            id: panelTap
            onTapped: panelButton.clicked()
        }
    }
}
