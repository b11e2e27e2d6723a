pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.VocabularyStore

// One word of a book's list: the underlined word (opens the dictionary) with its speaker button,
// the translation, part-of-speech and difficulty chips, the example box with its own speaker
// button, and the tags. A tap elsewhere on the card runs `tapped` when the card is tappable.
Rectangle {
    id: root

    required property var word
    required property bool isPlaying
    // The example's speaker button is shown only when its action is wanted.
    property bool hasExampleAction: false
    property bool tappable: false

    signal play()
    signal wordTapped()
    signal playExample()
    signal tapped()

    readonly property string wordText: root.word.word ?? ""
    readonly property string translation: root.word.translation ?? ""
    readonly property string partOfSpeech: root.word.partOfSpeech ?? ""
    readonly property string difficulty: root.word.difficulty ?? ""
    readonly property string example: root.word.examples ?? ""
    readonly property string exampleTranslation: root.word.exampleTranslation ?? ""
    readonly property var tags: root.word.tags ?? []
    readonly property color accent: "#4A90E2"

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusLarge
    color: Tokens.card
    border.width: Tokens.borderWidth
    border.color: Tokens.border

    // Under the content: the word and the buttons take their own taps.
    MouseArea {
        objectName: "cardTapArea"
        anchors.fill: parent
        enabled: root.tappable
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.tapped()
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingSmall

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium

            Item {
                Layout.fillWidth: true
                implicitHeight: wordLabel.implicitHeight
                Text {
                    id: wordLabel
                    objectName: "wordText"
                    width: Math.min(implicitWidth, parent.width)
                    text: root.wordText
                    textFormat: Text.PlainText
                    // The card is there to show the word: a long one breaks into lines, whole.
                    wrapMode: Text.Wrap
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeTitle
                    font.weight: Font.DemiBold
                    font.underline: true
                    color: root.accent
                    ToolTip.visible: wordArea.containsMouse
                    ToolTip.delay: 500
                    ToolTip.text: WordDifficulty.wordTooltip(root.tappable)
                    MouseArea {
                        id: wordArea
                        objectName: "wordTapArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.wordTapped()
                    }
                }
            }
            Rectangle {
                objectName: "speakerButton"
                readonly property bool playing: root.isPlaying
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                radius: height / 2
                color: root.isPlaying ? root.accent : Tokens.alpha(root.accent, 0.12)
                // A font icon: the list's clip holds it also under the software renderer.
                VocabularyIcon {
                    objectName: "speakerIcon"
                    anchors.centerIn: parent
                    visible: !root.isPlaying
                    name: "volume_up"
                    size: 20
                    color: root.accent
                }
                Rectangle {
                    objectName: "stopIcon"
                    anchors.centerIn: parent
                    visible: root.isPlaying
                    width: 12
                    height: 12
                    radius: Tokens.radiusMicro
                    color: "white"
                }
                // A press while the word is spoken stops it: handled, the second click of a double
                // click is no click of its own and leaves the word spoken.
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.play()
                    onDoubleClicked: {}
                }
            }
        }

        Text {
            objectName: "translationText"
            Layout.fillWidth: true
            visible: root.translation.length > 0
            text: root.translation
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            color: Tokens.text
        }

        Flow {
            objectName: "chipRow"
            Layout.fillWidth: true
            visible: root.partOfSpeech.length > 0 || root.difficulty.length > 0
            spacing: Tokens.spacingSmall
            Rectangle {
                objectName: "partOfSpeechChip"
                visible: root.partOfSpeech.length > 0
                width: posLabel.implicitWidth + 2 * Tokens.spacingSmall
                height: posLabel.implicitHeight + Tokens.spacingTiny
                radius: Tokens.radiusSmall
                color: Tokens.alpha(Tokens.materialNeutral, 0.18)
                Text {
                    id: posLabel
                    anchors.centerIn: parent
                    text: root.partOfSpeech
                    textFormat: Text.PlainText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                    color: Tokens.secondaryText
                }
            }
            DifficultyChip {
                objectName: "difficultyChip"
                visible: root.difficulty.length > 0
                difficulty: root.difficulty
            }
        }

        Rectangle {
            objectName: "exampleBox"
            Layout.fillWidth: true
            visible: root.example.length > 0
            implicitHeight: exampleColumn.implicitHeight + 2 * Tokens.spacingMedium
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.primary, 0.05)
            border.width: Tokens.borderWidth
            border.color: Tokens.alpha(Tokens.primary, 0.2)

            ColumnLayout {
                id: exampleColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Tokens.spacingMedium
                spacing: Tokens.spacingTiny
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: "例句"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeCaption
                        font.weight: Font.DemiBold
                        color: Tokens.primary
                    }
                    AudioPlayButton {
                        objectName: "exampleSpeakerButton"
                        visible: root.hasExampleAction
                        size: 28
                        gradientColors: [Tokens.primary, Tokens.alpha(Tokens.primary, 0.8)]
                        icon: "volumeUp"
                        onPressed: root.playExample()
                    }
                }
                Text {
                    objectName: "exampleText"
                    Layout.fillWidth: true
                    text: root.example
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                    color: Tokens.text
                }
                Text {
                    objectName: "exampleTranslationText"
                    Layout.fillWidth: true
                    visible: root.exampleTranslation.length > 0
                    text: root.exampleTranslation
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    font.italic: true
                    color: Tokens.secondaryText
                }
            }
        }

        Flow {
            objectName: "tagRow"
            Layout.fillWidth: true
            visible: root.tags.length > 0
            spacing: Tokens.spacingTiny
            Repeater {
                model: root.tags
                delegate: Rectangle {
                    id: tagChip
                    required property string modelData
                    width: tagLabel.implicitWidth + 2 * Tokens.spacingSmall
                    height: tagLabel.implicitHeight + 4
                    radius: Tokens.radiusSmall
                    color: Tokens.alpha(Tokens.primary, 0.08)
                    Text {
                        id: tagLabel
                        objectName: "tagText"
                        anchors.centerIn: parent
                        text: tagChip.modelData
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeCaption
                        color: Tokens.primary
                    }
                }
            }
        }
    }
}
