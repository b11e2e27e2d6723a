pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Dictionary
import Zorkamo.Morphology

// The results, one card per analysis under the smart analysis; a word tapped in them is
// analysed next.
Flickable {
    id: root

    required property MorphologyAnalysisController controller

    // The cards' data as plain values.
    readonly property var adjective: root.controller.adjectiveCard
    readonly property var conjugation: root.controller.conjugationCard
    readonly property var comprehensive: root.controller.comprehensiveCard

    objectName: "resultView"
    contentHeight: column.implicitHeight + 120
    clip: true

    // Each analysis starts at its first card: the view is kept from word to word, and a word of
    // as many cards as the last would show its own where the last ones were scrolled.
    Connections {
        target: root.controller
        function onAnalysingChanged() {
            if (!root.controller.isLoading)
                return
            root.cancelFlick()
            root.contentY = root.originY
        }
    }

    ColumnLayout {
        id: column
        x: Tokens.spacingLarge
        y: Tokens.spacingLarge
        width: root.width - 2 * Tokens.spacingLarge
        spacing: Tokens.spacingLarge

        OptimizedFrostedGlass {
            objectName: "smartCard"
            visible: root.controller.hasSmart
            Layout.fillWidth: true
            Layout.preferredHeight: smart.implicitHeight
            MorphologyAnalysisWidget {
                id: smart
                width: parent.width
                model: root.controller.smartView
                onWordTapped: word => root.controller.analyzeWord(word)
            }
        }
        RootAndPerfectivityResultCard {
            visible: Object.keys(root.controller.rootAspectCard).length > 0
            Layout.fillWidth: true
            card: root.controller.rootAspectCard
            onWordTapped: word => root.controller.analyzeWord(word)
        }
        DeclensionResultCard {
            visible: Object.keys(root.controller.declensionCard).length > 0
            Layout.fillWidth: true
            card: root.controller.declensionCard
        }
        AdjectiveDeclensionResultCard {
            visible: Object.keys(root.adjective).length > 0
            Layout.fillWidth: true
            card: root.adjective
        }
        VerbConjugationResultCard {
            visible: Object.keys(root.conjugation).length > 0
            Layout.fillWidth: true
            card: root.conjugation
        }
        ComprehensiveChangesResultCard {
            visible: Object.keys(root.comprehensive).length > 0
            Layout.fillWidth: true
            card: root.comprehensive
        }
        OnlySmartAnalysisNoteCard {
            visible: root.controller.showsNoteCard
            Layout.fillWidth: true
        }
    }
}
