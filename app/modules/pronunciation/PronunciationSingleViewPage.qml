pragma ComponentBehavior: Bound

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
    readonly property int shownView: root.routeName === Routes.pronunciationRules ? 1
                                     : root.routeName === Routes.pronunciationPractice ? 2 : 0

    Item {
        id: frame
        anchors.fill: parent
        anchors.leftMargin: Tokens.spacingLarge
        anchors.rightMargin: Tokens.spacingLarge
        anchors.bottomMargin: Tokens.spacingLarge

        // The route's view, made only for its route (repeaters, since a Loader cannot instantiate
        // this file's bound components).
        Repeater {
            model: root.shownView === 0 ? 1 : 0
            PronunciationCombinationPage {
                width: frame.width
                height: frame.height
                controller: root.controller
                route: root.route
            }
        }
        Repeater {
            model: root.shownView === 1 ? 1 : 0
            PronunciationRulesPage {
                width: frame.width
                height: frame.height
                controller: root.controller
                route: root.route
            }
        }
        Repeater {
            model: root.shownView === 2 ? 1 : 0
            PronunciationPracticePage {
                width: frame.width
                height: frame.height
                controller: root.controller
                route: root.route
            }
        }
    }
}
