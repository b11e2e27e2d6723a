import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// The word's example: a play button that speaks it, the sentence whose Russian words look up on a
// tap, and its translation when there is one.
ProgressiveCard {
    id: root
    objectName: "exampleCard"

    required property string sentence
    property string translation: ""
    signal play()

    ColumnLayout {
        width: parent.width
        spacing: Tokens.spacingMedium
        CardTitleRow {
            Layout.fillWidth: true
            icon: "format_quote"
            title: "例句"
            trailing: AudioPlayButton {
                objectName: "examplePlayButton"
                size: 32
                onPressed: root.play()
            }
        }
        ClickableText {
            objectName: "exampleSentence"
            Layout.fillWidth: true
            text: root.sentence
            isRussian: true
            font: WordWidgetRules.russianFont(Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeMedium }))
            onWordTapped: (word) => WordQueryOpener.open(word)
        }
        Text {
            objectName: "exampleTranslation"
            visible: root.translation.length > 0
            Layout.fillWidth: true
            text: root.translation
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Tokens.secondaryText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
        }
    }
}
