import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Dictionary
import Zorkamo.WordLookup

// The word's grammar: its case government above its forms.
ColumnLayout {
    id: root
    objectName: "quickReviewGrammar"

    required property string word
    property string partOfSpeech: ""

    spacing: Tokens.spacingLarge

    CaseRelationSimpleWidget {
        Layout.fillWidth: true
        word: root.word
        partOfSpeech: root.partOfSpeech
    }
    DeclensionWidget {
        Layout.fillWidth: true
        word: root.word
    }
}
