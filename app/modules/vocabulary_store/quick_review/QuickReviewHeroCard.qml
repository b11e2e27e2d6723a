pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordLookup
import Zorkamo.VocabularyStore

// The word itself: large and tappable (the look-up sheet), its transcription and stress, and the
// speaker button; hidden behind a tap face while the Russian word is hidden.
Rectangle {
    id: root
    objectName: "quickReviewHeroCard"

    required property WordbookWordsController controller
    required property string wordId
    required property string word
    required property string pronunciation
    required property bool isRussian

    readonly property bool hideRussian: root.controller !== null && root.controller.hideMode === "russian"

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingXLarge
    radius: Tokens.radiusXLarge
    color: Tokens.card
    border.width: Tokens.borderWidth
    border.color: Tokens.alpha(Tokens.primary, 0.15)

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Tokens.spacingXLarge
        spacing: Tokens.spacingMedium

        // A new face each time the mode changes, so a reveal starts hidden.
        LayoutRepeater {
            model: root.hideRussian ? 1 : 0
            delegate: QuickReviewHiddenRussianWidget {
                Layout.fillWidth: true
                word: root.word
                pronunciation: root.pronunciation
            }
        }

        // A word wider than the card breaks into centred lines inside it.
        ClickableWord {
            objectName: "heroWord"
            visible: !root.hideRussian
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: column.width
            word: root.word
            font.pixelSize: 36
            font.bold: true
            font.family: Tokens.fontFamily
            onTapped: tappedWord => WordQueryBottomSheetManager.open(tappedWord)
        }
        QuickReviewTranscriptionChip {
            visible: !root.hideRussian && root.pronunciation.length > 0
            Layout.alignment: Qt.AlignHCenter
            pronunciation: root.pronunciation
        }
        LayoutRepeater {
            model: !root.hideRussian && root.isRussian ? 1 : 0
            delegate: WordStressWidget {
                objectName: "heroStress"
                Layout.alignment: Qt.AlignHCenter
                word: root.word
                fontSize: 13
                displayStyle: "minimal"
                alignment: Qt.AlignHCenter
            }
        }

        AudioPlayButton {
            objectName: "heroPlayButton"
            Layout.alignment: Qt.AlignHCenter
            size: 52
            icon: "volumeUp"
            label: "播放发音"
            // A tap is for the word shown when it came: turned on during the press, it says nothing.
            speaksFor: root.controller ? root.controller.currentQuickReviewIndex : -1
            onPressed: root.controller.play(root.wordId, root.word)
        }
    }

}
