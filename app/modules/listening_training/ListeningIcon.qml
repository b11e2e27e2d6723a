import QtQuick
import Zorkamo.Vocabulary

// A Material icon by its ligature name, tinted with one colour.
VocabularyIcon {
    color: "white"
}
