pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The account deletion flow: fourteen steps, one card at a time, a progress line above and the
// navigation below. Leaving by the back button discards the answers and sends nothing.
AppPage {
    id: root

    required property DeleteAccountFlowController controller
    required property RouteContext route
    readonly property var card: root.controller.card

    title: "注销账号"
    appBar.objectName: "title"

    // An answer's or a statement's text beside its box, whole: a long one breaks into lines on a
    // narrow phone instead of ending in an ellipsis, and its control grows with it.
    component AnswerText: Text {
        textFormat: Text.PlainText
        color: Tokens.text
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Tokens.spacingLarge
        anchors.rightMargin: Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingTiny
            TileText { objectName: "stepCounter"; secondary: true; text: root.controller.progressText }
            // A thin rounded bar in the flow's accent colour on a faint track.
            Rectangle {
                id: stepProgress
                objectName: "stepProgress"
                readonly property real value: root.controller.progress
                Layout.fillWidth: true
                implicitHeight: Tokens.spacingTiny
                radius: height / 2
                color: Tokens.alpha(SettingsTileRules.accent, 0.15)
                Rectangle {
                    width: parent.width * Math.max(0, Math.min(1, stepProgress.value))
                    height: parent.height
                    radius: parent.radius
                    color: SettingsTileRules.accent
                }
            }
        }

        Flickable {
            id: stepScroll
            objectName: "stepScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Room around the card for its shadow, which the clip would cut at the edges.
            contentHeight: stepCard.implicitHeight + Tokens.spacingTiny + Tokens.spacingLarge
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // Another step starts at its top; a tick or a choice leaves the step where it is, the
            // tapped row under the finger.
            Connections {
                target: root.controller
                function onStepChanged() {
                    stepScroll.cancelFlick()
                    stepScroll.contentY = stepScroll.originY
                }
            }
            ShadowOf {
                target: stepCard
                cornerRadius: stepCard.radius
                shadow: ({color: Tokens.standardShadow, x: 0, y: 2, blur: 8, spread: 0})
            }
            Rectangle {
                id: stepCard
                objectName: "stepCard"
                x: Tokens.spacingSmall
                y: Tokens.spacingTiny
                width: parent.width - 2 * Tokens.spacingSmall
                implicitHeight: parts.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusXLarge
                color: Tokens.card
                border.width: Tokens.borderWidth
                border.color: Tokens.border
                ColumnLayout {
                    id: parts
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingSmall
                    TileText {
                        objectName: "stepHeading"
                        Layout.fillWidth: true
                        text: root.card.heading ?? ""
                        font.pixelSize: Tokens.fontSizeMedium
                    }
                    LayoutRepeater {
                        model: root.card.hints ?? []
                        delegate: TileText {
                            required property string modelData
                            Layout.fillWidth: true
                            secondary: true
                            text: modelData
                        }
                    }
                    // The options come before the step's own check box (the reason confirmation).
                    LayoutRepeater {
                        model: root.controller.optionRows
                        delegate: Item {
                            id: option
                            required property var row
                            required property int index
                            Layout.fillWidth: true
                            implicitHeight: root.card.optionKind === "radio" ? radio.implicitHeight : box.implicitHeight
                            RadioButton {
                                id: radio
                                objectName: "option_" + option.index
                                visible: root.card.optionKind === "radio"
                                width: parent.width
                                text: option.row.text
                                palette.windowText: Tokens.text
                                checked: option.row.on
                                onClicked: root.controller.setOption(option.index, true)
                                contentItem: AnswerText { text: radio.text; font: radio.font; leftPadding: radio.indicator.width + radio.spacing }
                            }
                            CheckBox {
                                id: box
                                objectName: "multi_" + option.index
                                visible: root.card.optionKind === "multi"
                                width: parent.width
                                text: option.row.text
                                palette.windowText: Tokens.text
                                checked: option.row.on
                                onClicked: root.controller.setOption(option.index, box.checked)
                                contentItem: AnswerText { text: box.text; font: box.font; leftPadding: box.indicator.width + box.spacing }
                            }
                        }
                    }
                    // A small gap between the options and a check box that follows them.
                    Item {
                        visible: (root.card.options ?? []).length > 0 && (root.card.checks ?? []).length > 0
                        implicitHeight: 0
                    }
                    LayoutRepeater {
                        model: root.controller.checkRows
                        delegate: CheckBox {
                            id: check
                            required property var row
                            required property int index
                            objectName: "check_" + check.index
                            Layout.fillWidth: true
                            text: check.row.text
                            palette.windowText: Tokens.text
                            checked: check.row.on
                            onClicked: root.controller.setChecked(check.index, check.checked)
                            contentItem: AnswerText { text: check.text; font: check.font; leftPadding: check.indicator.width + check.spacing }
                        }
                    }
                    // Grows with its text up to six lines, then scrolls inside its box (the line
                    // being typed stays in view).
                    ScrollView {
                        objectName: "problemBox"
                        visible: root.card.field === "problem"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.min(problemField.implicitHeight,
                                                         6 * problemField.contentHeight / Math.max(1, problemField.lineCount)
                                                         + problemField.topPadding
                                                         + problemField.bottomPadding)
                        clip: true
                        // Outlined, in the primary colour while it has the keys.
                        background: Rectangle {
                            radius: Tokens.radiusMedium
                            color: "transparent"
                            border.width: Tokens.borderWidth
                            border.color: problemField.activeFocus ? Tokens.primary : Tokens.border
                        }
                        TextArea {
                            id: problemField
                            objectName: "problemField"
                            background: null
                            color: Tokens.text
                            placeholderTextColor: Tokens.secondaryText
                            font.family: Tokens.fontFamily
                            textFormat: TextEdit.PlainText
                            placeholderText: root.card.field === "problem" ? root.card.placeholder : ""
                            wrapMode: TextEdit.Wrap
                            text: root.controller.problemDescription
                            onTextChanged: root.controller.problemDescription = text
                            // The box keeps the caret inside itself; the step's content follows
                            // it too, for a box that reaches below a short window.
                            CaretFollower {
                                field: problemField
                                margin: Tokens.spacingMedium
                            }
                        }
                    }
                    TileText {
                        objectName: "problemError"
                        visible: root.card.field === "problem" && (root.card.fieldError ?? "") !== ""
                        text: root.card.fieldError ?? ""
                        color: Tokens.error
                        secondary: true
                    }
                    TextField {
                        id: phraseField
                        objectName: "phraseField"
                        color: Tokens.text
                        placeholderTextColor: Tokens.secondaryText
                        font.family: Tokens.fontFamily
                        background: Rectangle {
                            radius: Tokens.radiusMedium
                            color: "transparent"
                            border.width: Tokens.borderWidth
                            border.color: phraseField.activeFocus ? Tokens.primary : Tokens.border
                        }
                        visible: root.card.field === "phrase"
                        Layout.fillWidth: true
                        placeholderText: root.card.field === "phrase" ? root.card.placeholder : ""
                        text: root.controller.confirmationPhrase
                        onTextChanged: root.controller.confirmationPhrase = text
                    }
                    RowLayout {
                        visible: root.card.slider === true
                        Layout.fillWidth: true
                        TileText { text: "满意度："; font.weight: Font.Normal }
                        // Set halfway through the feedback, it leaves the keys in the field below.
                        KitSlider {
                            id: satisfaction
                            objectName: "satisfactionSlider"
                            focusPolicy: Qt.NoFocus
                            Layout.fillWidth: true
                            from: 1
                            to: 5
                            stepSize: 1
                            snapMode: Slider.SnapAlways
                            value: root.controller.satisfaction
                            onMoved: root.controller.satisfaction = satisfaction.value
                        }
                        TileText { secondary: true; text: String(Math.round(root.controller.satisfaction)) }
                    }
                    // Up to four lines, then it scrolls inside its box.
                    ScrollView {
                        objectName: "otherBox"
                        visible: root.card.field === "other"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.min(otherField.implicitHeight,
                                                         4 * otherField.contentHeight / Math.max(1, otherField.lineCount)
                                                         + otherField.topPadding
                                                         + otherField.bottomPadding)
                        clip: true
                        // Outlined, in the primary colour while it has the keys.
                        background: Rectangle {
                            radius: Tokens.radiusMedium
                            color: "transparent"
                            border.width: Tokens.borderWidth
                            border.color: otherField.activeFocus ? Tokens.primary : Tokens.border
                        }
                        TextArea {
                            id: otherField
                            objectName: "otherField"
                            background: null
                            color: Tokens.text
                            placeholderTextColor: Tokens.secondaryText
                            font.family: Tokens.fontFamily
                            textFormat: TextEdit.PlainText
                            placeholderText: root.card.field === "other" ? root.card.placeholder : ""
                            wrapMode: TextEdit.Wrap
                            text: root.controller.otherFeedback
                            onTextChanged: root.controller.otherFeedback = text
                            // The box keeps the caret inside itself; the step's content follows
                            // it too, for a box that reaches below a short window.
                            CaretFollower {
                                field: otherField
                                margin: Tokens.spacingMedium
                            }
                        }
                    }
                    Rectangle {
                        visible: (root.card.box ?? "") !== ""
                        Layout.fillWidth: true
                        implicitHeight: boxText.implicitHeight + 2 * Tokens.spacingMedium
                        radius: Tokens.radiusMedium
                        color: "transparent"
                        border.width: Tokens.borderWidth
                        border.color: Tokens.border
                        TileText {
                            id: boxText
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingMedium
                            secondary: true
                            text: root.card.box ?? ""
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Tokens.borderWidth
            color: Tokens.border
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Tokens.spacingMedium
            KitButton {
                objectName: "previousStep"
                kind: "text"
                text: "上一步"
                tone: Tokens.text
                enabled: root.controller.step > 0 && !root.controller.submitting
                onClicked: root.controller.previous()
            }
            Item { Layout.fillWidth: true }
            KitButton {
                objectName: "nextStep"
                visible: !root.controller.isLastStep
                text: "继续"
                enabled: root.controller.canProceed
                onClicked: root.controller.next()
            }
            KitButton {
                objectName: "submitDeletion"
                visible: root.controller.isLastStep
                text: "提交注销申请"
                iconName: SettingsTileRules.iconName("checkCircle")
                iconSize: font.pixelSize + 2
                tone: SettingsTileRules.accent
                enabled: root.controller.canProceed && !root.controller.submitting
                onClicked: root.controller.startSubmit()
            }
        }
    }
}
