pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.CheckIn

// The explanation of one daily figure (words or minutes): what it counts, the check-in rule and
// how it is calculated, each in a tinted box. Closed by its close button or the barrier.
CheckInBaseDialog {
    id: root

    required property CheckInController controller
    property var explanation: ({})

    function show(type: int) {
        root.explanation = root.controller.taskExplanation(type)
        root.open()
    }

    objectName: "explanationDialog"
    title: root.explanation.title ?? ""
    titleIcon: CheckInStyle.icon(root.explanation.icon ?? "info")
    maxWidth: 400
    maxHeight: 500

    Repeater {
        model: root.explanation.sections ?? []
        delegate: RuleSection {
            id: ruleSection
            required property var modelData
            section: ruleSection.modelData
            boxed: true
        }
    }
}
