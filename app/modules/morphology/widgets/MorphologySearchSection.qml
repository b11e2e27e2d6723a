import QtQuick
import Zorkamo.Widgets
import Zorkamo.Morphology

// The search field of the morphology page: only Cyrillic letters and hyphens reach the query; a
// word the results hand on shows in it.
Item {
    id: root

    required property MorphologyAnalysisController controller
    // The phone's section keeps off the screen's edges; the desktop's fills its pane.
    property bool inset: true

    implicitHeight: searchBar.implicitHeight + 2 * root.verticalInset
    implicitWidth: searchBar.implicitWidth + 2 * root.horizontalInset

    readonly property real horizontalInset: root.inset ? Tokens.spacingXLarge : 0
    readonly property real verticalInset: root.inset ? Tokens.spacingMedium : 0

    MorphologyInputFilter {
        id: inputFilter
    }

    UnifiedSearchBar {
        id: searchBar
        objectName: "morphologySearchBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.horizontalInset
        anchors.rightMargin: root.horizontalInset
        y: root.verticalInset
        // The bar itself has no outer margin.
        horizontalMargin: 0
        verticalMargin: 0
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
