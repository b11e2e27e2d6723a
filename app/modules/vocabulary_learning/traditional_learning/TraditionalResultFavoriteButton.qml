import QtQuick
import Zorkamo.WordWidgets

// The result page's favourite star. The result view sets the word's id and the correct option's
// text when it loads it into its slot.
Item {
    id: root
    objectName: "traditionalResultFavorite"

    property string wordId: ""
    property string word: ""

    implicitWidth: star.implicitWidth
    implicitHeight: star.implicitHeight

    function toggle(): void { star.toggle() }

    FavoriteWordButton {
        id: star
        wordId: root.wordId
        word: root.word
        source: "传统学习"
        size: 36
    }
}
