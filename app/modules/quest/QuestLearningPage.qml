import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Quest

// One lesson: the view of the controller's phase (knowledge points, test, result).
AppPage {
    id: root
    objectName: "questLearningPage"

    appBar.visible: false
    hideBackButton: true

    required property QuestLearningController controller
    required property RouteContext route

    readonly property string phase: root.controller.currentPhase

    // Each phase gets a fresh view, handed the controller.
    function showPhase() {
        const view = root.controller.phaseView(root.phase)
        if (view.length === 0)
            phaseLoader.sourceComponent = unknownPhase
        else
            phaseLoader.setSource(view, { controller: root.controller })
    }

    onPhaseChanged: root.showPhase()
    Component.onCompleted: root.showPhase()

    Loader {
        id: phaseLoader
        objectName: "phaseLoader"
        anchors.fill: parent
    }

    Component {
        id: unknownPhase
        Item {
            Text {
                anchors.centerIn: parent
                text: "未知状态"
                font.family: Tokens.russianFontFamily
                font.pixelSize: Tokens.fontSizeMedium
                color: Tokens.secondaryText
            }
        }
    }
}
