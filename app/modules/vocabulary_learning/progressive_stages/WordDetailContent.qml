pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordLookup
import Zorkamo.WordLearning
import Zorkamo.WordPronunciation
import Zorkamo.Dictionary
import Zorkamo.Favorites
import Zorkamo.VocabularyLearning

// The word-detail content of one word: the header card, then the information cards (translation,
// IPA, gerunds, follow-reading, community pronunciations, case government, example, explanation,
// notes, declension), the Russian-only ones only for a Cyrillic word. Made once per word.
ColumnLayout {
    id: root
    objectName: "wordDetailContent"

    required property var word
    required property ProgressiveLearningController controller
    property bool translationStartsHidden: false

    readonly property string text: root.word.word ?? ""
    readonly property string wordId: root.word.id ?? ""
    readonly property bool russian: ProgressiveStageRules.hasCyrillic(root.text)
    readonly property bool morphology: root.russian && ProgressiveStageRules.morphologyOn
    readonly property int cardGap: ProgressiveStageRules.cardGap(root.width)

    spacing: 0

    WordHeaderCard {
        Layout.fillWidth: true
        word: root.text
        onPlay: root.controller.speak(root.text)
    }
    Item { implicitHeight: ProgressiveStageRules.headerGap(root.width); objectName: "headerGap" }

    ColumnLayout {
        objectName: "infoCards"
        Layout.fillWidth: true
        spacing: root.cardGap

        TranslationCard {
            Layout.fillWidth: true
            translation: root.word.translation ?? ""
            partOfSpeech: root.word.partOfSpeech ?? ""
            startHidden: root.translationStartsHidden
        }
        ProgressiveCard {
            objectName: "ipaCard"
            visible: root.russian
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Tokens.spacingMedium
                CardTitleRow {
                    Layout.fillWidth: true
                    icon: "language"
                    title: "国际音标 (IPA)"
                    iconColor: Tokens.secondary
                }
                // A long word's transcription breaks into lines inside the card.
                Text {
                    objectName: "ipaText"
                    Layout.fillWidth: true
                    text: root.russian ? ProgressiveStageRules.ipaLine(root.text, root.word.pronunciation ?? "") : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Tokens.text
                    font.family: "monospace"
                    font.pixelSize: Tokens.fontSizeTitle
                }
            }
        }
        ProgressiveCard {
            id: gerundCard
            objectName: "gerundCard"
            property bool hasGerunds: false
            visible: root.morphology && gerundCard.hasGerunds
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Tokens.spacingMedium
                CardTitleRow {
                    Layout.fillWidth: true
                    icon: "auto_awesome"
                    title: "副动词"
                }
                LayoutRepeater {
                    model: root.morphology ? 1 : 0
                    delegate: GerundDisplayWidget {
                        Layout.fillWidth: true
                        verb: root.text
                        partOfSpeech: root.word.partOfSpeech ?? ""
                        compact: false
                        onShowsContentChanged: gerundCard.hasGerunds = showsContent
                        Component.onCompleted: gerundCard.hasGerunds = showsContent
                    }
                }
            }
        }
        WordFollowReadingWidget {
            objectName: "followReading"
            visible: root.russian
            Layout.fillWidth: true
            refText: root.russian ? root.text : ""
            language: "ru"
            onPlayAudio: root.controller.speak(root.text)
        }
        // The learners' pronunciations of the word, when sharing is on.
        LayoutRepeater {
            model: ProgressiveStageRules.sharingOn && root.wordId.length > 0 ? 1 : 0
            delegate: WordPronunciationTab {
                id: sharing
                objectName: "pronunciationSharing"
                Layout.fillWidth: true
                // 24 above the tab whatever the gap between the other cards.
                Layout.topMargin: Tokens.spacingXXLarge - root.cardGap
                Layout.maximumHeight: 350
                Layout.preferredHeight: Math.min(350, sharing.implicitHeight)
                clip: true
                wordId: root.wordId
                word: root.text
            }
        }
        CaseRelationSimpleWidget {
            objectName: "caseRelation"
            visible: root.russian && shown
            Layout.fillWidth: true
            word: root.russian ? root.text : ""
            partOfSpeech: root.word.partOfSpeech ?? ""
        }
        ExampleCard {
            visible: (root.word.exampleSentence ?? "").length > 0
            Layout.fillWidth: true
            sentence: root.word.exampleSentence ?? ""
            translation: root.word.exampleTranslation ?? ""
            onPlay: root.controller.speak(root.word.exampleSentence ?? "")
        }
        ProgressiveCard {
            objectName: "explanationCard"
            visible: (root.word.explanation ?? "").length > 0
            Layout.fillWidth: true
            ExpandableInfo {
                width: parent.width
                title: "单词解释"
                text: root.word.explanation ?? ""
            }
        }
        WordNoteWidget {
            Layout.fillWidth: true
            // The note block brings its own card gap on top; the column's would double it.
            Layout.topMargin: -root.cardGap
            wordId: root.wordId
            word: root.text
            spacing: root.cardGap
        }
        // The declension panel brings its own card.
        Item {
            id: morphologySlot
            objectName: "morphologyCard"
            visible: root.morphology
            Layout.fillWidth: true
            implicitHeight: morphologySlot.childrenRect.height
            Repeater {
                model: root.morphology ? 1 : 0
                delegate: DeclensionWidget {
                    width: parent ? parent.width : 0
                    word: root.text
                }
            }
        }
    }
}
