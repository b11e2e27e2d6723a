import QtQuick

// The white book in front of the vocabulary tab's title.
VocabularyIcon {
    name: "menu_book"
    size: 20
}
