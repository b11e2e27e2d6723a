import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// One found word with its selection mark: the word and its pronunciation, the translation and
// the explanation in at most two lines. A tap toggles the selection.
Rectangle {
    id: root

    required property var word
    required property bool selected

    signal tapped()

    implicitHeight: content.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusLarge
    color: Tokens.card
    border.width: root.selected ? 2 : 1
    border.color: root.selected ? Tokens.primary : Tokens.border
    Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }

    // A selected card lifts on a shadow tinted with the primary colour.
    Item { id: frame; anchors.fill: parent }
    ShadowOf {
        objectName: "selectedShadow"
        target: frame
        shadow: ({color: Tokens.alpha(Tokens.primary, Tokens.dark ? 0.3 : 0.2), x: 0, y: 4, blur: 12, spread: 0})
        cornerRadius: root.radius
        z: -1
        opacity: root.selected ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        Rectangle {
            objectName: "wordCheckBox"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 4
            width: 24
            height: 24
            radius: Tokens.radiusCheckBox
            color: root.selected ? Tokens.primary : "transparent"
            border.width: root.selected ? 0 : 2
            border.color: Tokens.materialNeutralLight
            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            AppIcon {
                anchors.centerIn: parent
                visible: root.selected
                name: "check"
                color: "white"
                size: Tokens.fontSizeMedium
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingTiny
            // The word and its transcription side by side while they fit; a transcription that
            // does not goes under the word, and a word wider than the card wraps inside it. Each
            // text's one-line width comes from an unshown copy: a wrapped text's implicit width
            // follows the width it is given.
            Flow {
                id: heading
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                Text {
                    id: wordText
                    objectName: "wordText"
                    width: Math.min(wordLine.implicitWidth, heading.width)
                    wrapMode: Text.Wrap
                    text: root.word ? root.word.word : ""
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    font.family: Tokens.fontFamily
                    color: Tokens.primary
                    // The same text on one line, unshown: its width.
                    Text {
                        id: wordLine
                        visible: false
                        text: wordText.text
                        font: wordText.font
                    }
                }
                // Centred on the word's line, as beside it.
                Item {
                    visible: !!root.word && root.word.pronunciation !== ""
                    width: pronunciation.width
                    height: Math.max(pronunciation.height, wordText.lineCount === 1 ? wordText.height : 0)
                    Text {
                        id: pronunciation
                        objectName: "wordPronunciation"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(pronunciationLine.implicitWidth, heading.width)
                        wrapMode: Text.Wrap
                        // The transcription may come in its own brackets: shown between slashes only.
                        text: root.word ? "/" + root.word.pronunciation.replace(/^\s*\[(.*)\]\s*$/, "$1") + "/" : ""
                        font.pixelSize: Tokens.fontSizeSmall
                        font.italic: true
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                    Text {
                        id: pronunciationLine
                        visible: false
                        text: pronunciation.text
                        font: pronunciation.font
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                text: root.word ? root.word.translation : ""
                wrapMode: Text.Wrap
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            Text {
                objectName: "wordExplanation"
                Layout.fillWidth: true
                visible: !!root.word && root.word.explanation !== ""
                text: root.word ? root.word.explanation : ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
