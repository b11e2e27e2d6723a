pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.CheckIn

// "活动规则": the goal, the check-in conditions and the important tips of the activity it was
// opened with (a spinner while none was known), the link to the full rules and "我明白了".
CheckInBaseDialog {
    id: root

    required property CheckInController controller
    // Taken when the dialog opens.
    property bool hasActivity: false

    function show() {
        root.hasActivity = root.controller.hasActivity
        root.controller.takeRuleSections()
        root.open()
    }
    // The link button: the full rules in the web page, which closes the dialog; a missing or
    // unfit link leaves it open under the controller's toast.
    function openFullRules() {
        if (root.controller.openRulesLink())
            root.close()
    }

    objectName: "rulesDialog"
    title: "活动规则"
    maxWidth: 400
    maxHeight: 600
    hasBottomAction: true

    bottomAction: DialogPrimaryButton {
        objectName: "rulesUnderstood"
        text: "我明白了"
        onPressed: root.close()
    }

    // The kit's ring: the style's busy indicator is a dark speck, lost on the dark dialog.
    ProgressRing {
        objectName: "rulesSpinner"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Tokens.controlSize
        height: Tokens.controlSize
        strokeWidth: 3
        visible: !root.hasActivity
    }
    Repeater {
        model: root.hasActivity ? root.controller.ruleSections : null
        delegate: RuleSection {
            id: ruleSection
            required property var row
            section: ruleSection.row
        }
    }
    Rectangle {
        objectName: "fullRulesLink"
        visible: root.hasActivity
        anchors.horizontalCenter: parent.horizontalCenter
        width: linkText.implicitWidth + 2 * Tokens.spacingLarge
        height: linkText.implicitHeight + Tokens.spacingMedium
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: Tokens.primary
        IconLabel {
            id: linkText
            anchors.centerIn: parent
            text: "查看完整规则协议"
            icon: "arrow_forward"
            iconAfter: true
            font.pixelSize: CheckInStyle.targetTextSize
            font.family: Tokens.fontFamily
            color: Tokens.primary
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.openFullRules()
        }
    }
}
