import QtQuick
import Zorkamo.Widgets
import Zorkamo.Morphology

// The search field of the morphology page: only Cyrillic letters and hyphens reach the query; a
// word the results hand on shows in it.
Item {
    id: root

    required property MorphologyAnalysisController controller

    implicitHeight: searchBar.implicitHeight
    implicitWidth: searchBar.implicitWidth

    MorphologyInputFilter {
        id: inputFilter
    }

    UnifiedSearchBar {
        id: searchBar
        objectName: "morphologySearchBar"
        anchors.left: parent.left
        anchors.right: parent.right
        initialText: root.controller.query
        hintText: "输入俄语单词（如：делает, книги...）"
        showSearchButton: true
        showRefreshButton: false
        barHeight: 56
        onChanged: text => {
            const kept = inputFilter.format(text, searchBar.field.cursorPosition)
            if (kept.text !== searchBar.field.text) {
                searchBar.field.text = kept.text
                searchBar.field.cursorPosition = kept.cursor
            }
            root.controller.updateQuery(kept.text)
        }
        onSubmitted: root.controller.startAnalysis()
        onClear: root.controller.updateQuery("")
    }
}
