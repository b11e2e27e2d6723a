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
