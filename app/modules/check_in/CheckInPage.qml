pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.VocabularyLearning
import Zorkamo.CheckIn

// The daily check-in: the skeleton until the activity is known (and while a joined activity's
// challenge first loads), the content of a joined activity, or the activity's introduction.
// The confetti covers everything for 3.5 s after a check-in.
AppPage {
    id: root

    required property CheckInController controller
    required property RouteContext route

    title: "每日打卡"
    appBar.objectName: "title"
    hasLeadingHandler: true
    onBackPressed: root.controller.goBack()

    actions: [
        // Where the rules action sits, while the page loads.
        Item {
            visible: root.controller.view === "skeleton"
            implicitWidth: root.controller.view === "skeleton" ? Tokens.actionButtonSize : 0
            implicitHeight: Tokens.actionButtonSize
            CustomShimmerWidget {
                objectName: "actionSkeleton"
                anchors.centerIn: parent
                width: Tokens.iconSizeLarge
                height: Tokens.iconSizeLarge
                circle: true
                baseColor: CheckInStyle.shimmerBase(Tokens.dark)
                highlightColor: CheckInStyle.shimmerHighlight(Tokens.dark)
            }
        },
        UnifiedAppBarButton {
            objectName: "rulesButton"
            visible: root.controller.view === "content"
            implicitWidth: root.controller.view === "content" ? Tokens.actionButtonSize + Tokens.spacingMedium : 0
            icon: CheckInStyle.icon("help")
            iconFamily: "Material Icons"
            tooltip: "活动规则"
            onPressed: rulesDialog.show()
        }
    ]

    CheckInSkeletonPage {
        objectName: "checkInSkeleton"
        anchors.fill: parent
        visible: root.controller.view === "skeleton"
    }
    CheckInContentPage {
        objectName: "checkInContent"
        anchors.fill: parent
        visible: root.controller.view === "content"
        controller: root.controller
        onRulesRequested: rulesDialog.show()
        onExplanationRequested: type => explanationDialog.show(type)
    }
    CheckInNotJoinedView {
        objectName: "checkInNotJoined"
        anchors.fill: parent
        visible: root.controller.view === "notJoined"
        controller: root.controller
        onRulesRequested: rulesDialog.show()
    }

    Repeater {
        model: root.controller.showCelebration ? 1 : 0
        delegate: FallingConfettiWidget {
            objectName: "checkInConfetti"
            parent: root
            anchors.fill: parent
            z: 100
        }
    }

    ActivityRulesDialog {
        id: rulesDialog
        controller: root.controller
    }
    TaskDataExplanationDialog {
        id: explanationDialog
        controller: root.controller
    }
    CheckInDialogs {
        handler: root.controller.dialogs
    }
}
