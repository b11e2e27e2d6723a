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
        MorphologyNoteCard {
            objectName: "adjectiveCard"
            visible: Object.keys(root.controller.adjectiveCard).length > 0
            Layout.fillWidth: true
            icon: "palette"
            accent: Tokens.tone("orange")
            title: "形容词变格分析"
            subtitle: root.adjective.subtitle ?? ""
            note: "详细变格数据加载中..."
        }
        MorphologyNoteCard {
            objectName: "conjugationCard"
            visible: Object.keys(root.controller.conjugationCard).length > 0
            Layout.fillWidth: true
            icon: "swap_horiz"
            accent: Tokens.materialTone("teal")
            title: "动词全变位分析"
            subtitle: root.conjugation.subtitle ?? ""
            note: "详细变位表已在核心视图中加载"
            noteItalic: true
        }
        MorphologyNoteCard {
            objectName: "comprehensiveCard"
            visible: Object.keys(root.controller.comprehensiveCard).length > 0
            Layout.fillWidth: true
            icon: "analytics"
            accent: Tokens.primary
            title: "全面变化"
            subtitle: root.comprehensive.normalForm ?? ""
            note: root.comprehensive.pos ?? ""
            centredNote: false
        }
        MorphologyNoteCard {
            objectName: "noteCard"
            visible: root.controller.showsNoteCard
            Layout.fillWidth: true
            icon: "info_outline"
            accent: Tokens.tone("orange")
            tinted: true
            title: ""
            subtitle: ""
            note: "该词属于不变量（如副词、介词等），无需变格变位。"
            centredNote: false
        }
    }
}
