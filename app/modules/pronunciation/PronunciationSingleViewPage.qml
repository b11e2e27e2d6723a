import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Pronunciation

// One view of the course alone on its route (a banner's link leads to it): the view's card under
// a bar that carries only the way back to the page that opened it, which a desktop has no system
// gesture or key for.
AppPage {
    id: root
    objectName: "pronunciationSingleViewPage"

    required property PronunciationController controller
    required property RouteContext route

    readonly property string routeName: root.route ? root.route.name : ""

    Loader {
        objectName: "singleView"
        anchors.fill: parent
        anchors.leftMargin: Tokens.spacingLarge
        anchors.rightMargin: Tokens.spacingLarge
        anchors.bottomMargin: Tokens.spacingLarge
        sourceComponent: root.routeName === Routes.pronunciationRules ? rules
                         : root.routeName === Routes.pronunciationPractice ? practice : combination
    }

    Component {
        id: combination
        PronunciationCombinationPage { controller: root.controller; route: root.route }
    }
    Component {
        id: rules
        PronunciationRulesPage { controller: root.controller; route: root.route }
    }
    Component {
        id: practice
        PronunciationPracticePage { controller: root.controller; route: root.route }
    }
}
