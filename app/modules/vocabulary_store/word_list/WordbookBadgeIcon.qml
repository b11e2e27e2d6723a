import QtQuick
import Zorkamo.Vocabulary

// The white book on the app bar's leading badge of the word list.
VocabularyIcon {
    name: "menu_book"
    size: 20
}
