import QtQuick
import Zorkamo.Vocabulary

// The white book on the app bar's leading badge of the word list.
VocabularyIcon {
    name: "book"
    size: 20
}
