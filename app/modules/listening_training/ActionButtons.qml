import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.ListeningTraining

// Replay and skip while answering; the main button checks the answer, or moves on once it was
// submitted.
ColumnLayout {
    id: root
    objectName: "actionButtons"

    required property ListeningTrainingController controller

    readonly property bool submitted: root.controller.isAnswerSubmitted
    readonly property bool mainEnabled: root.submitted || root.controller.canSubmitAnswer
    readonly property color mainColor: root.submitted ? ListeningStyle.right : (root.controller.canSubmitAnswer ? Tokens.primary : Tokens.alpha("grey", 0.4))

    spacing: Tokens.spacingMedium

    component Secondary: Rectangle {
        id: secondary
        required property string icon
        required property string label
        // Whether the second click of a double click is a tap of its own. A skip is not: its
        // second click would skip the question the first one has just brought, unheard.
        property bool doubleClickTapsTwice: true
        signal tapped()
        implicitHeight: 46
        radius: Tokens.radiusLarge
        color: Tokens.card
        border.width: 1
        border.color: Tokens.border
        Row {
            anchors.centerIn: parent
            spacing: 6
            opacity: secondary.enabled ? 1 : 0.4
            ListeningIcon { name: secondary.icon; size: 18; color: Tokens.primary }
            Text {
                text: secondary.label
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.text
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: secondary.enabled
            onClicked: secondary.tapped()
            // Handled, it keeps the second click from also counting as a click.
            onDoubleClicked: {
                if (secondary.doubleClickTapsTwice)
                    secondary.tapped()
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Tokens.spacingMedium
        Secondary {
            objectName: "replayButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            enabled: !root.submitted
            icon: "refresh"
            label: "再次重播"
            onTapped: root.controller.replayAudio()
        }
        Secondary {
            objectName: "skipButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            enabled: !root.submitted
            icon: "skip_next"
            label: "跳过此题"
            doubleClickTapsTwice: false
            onTapped: root.controller.skipCurrentQuestion()
        }
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: 54
        // A soft glow in the button's own colour while it can be pressed.
        ShadowOf {
            target: mainButton
            opacity: root.mainEnabled ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: Tokens.durationMedium } }
            shadow: ({color: Tokens.alpha(root.mainColor, 0.35), x: 0, y: 4, blur: 12, spread: 0})
            cornerRadius: mainButton.radius
        }
        Rectangle {
            id: mainButton
            objectName: "mainButton"
            anchors.fill: parent
            radius: Tokens.radiusLarge
            color: root.mainColor
            Behavior on color { ColorAnimation { duration: Tokens.durationMedium } }
            Row {
                anchors.centerIn: parent
                spacing: 6
                ListeningIcon { name: root.submitted ? "arrow_forward" : "check"; size: 20; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "mainLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.submitted ? "继续训练" : "检查答案"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    color: "white"
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: root.mainEnabled
                onClicked: {
                    if (root.submitted)
                        root.controller.nextQuestion()
                    else
                        root.controller.submitAnswer()
                }
            }
        }
    }
}
