import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.ListeningTraining

// Typing the answer: one field bound to the controller's pending answer; Enter submits while an
// answer can be submitted; read-only after a right answer.
OptimizedFrostedGlass {
    id: root
    objectName: "answerInputCard"

    required property ListeningTrainingController controller

    padding: Tokens.spacingLarge
    implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge

    Connections {
        target: root.controller
        function onFocusAnswerRequested() { field.forceActiveFocus() }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: Tokens.spacingMedium
        RowLayout {
            spacing: 6
            ListeningIcon { name: "keyboard"; size: 20; color: Tokens.primary }
            Text {
                text: "拼写输入"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                color: Tokens.text
            }
        }
        TextField {
            id: field
            objectName: "answerField"
            Layout.fillWidth: true
            text: root.controller.userAnswer
            // A hint wider than the field (large text on a phone) is drawn by the fitted hint below
            // instead, whole in one smaller line; the field's own would be cut.
            readonly property string hint: "输入听到的单词..."
            readonly property bool hintFits: hintMetrics.advanceWidth <= field.width - field.leftPadding - field.rightPadding + 0.5
            placeholderText: field.hintFits ? field.hint : ""
            // The style's field is a light patch under the dark theme's light ink: the card's colour
            // in the dark theme.
            palette.base: Tokens.dark ? Tokens.card : undefined
            placeholderTextColor: Tokens.secondaryText
            horizontalAlignment: TextInput.AlignHCenter
            font.family: Tokens.russianFontFamily
            font.pixelSize: Tokens.fontSizeDisplay
            color: Tokens.text
            enabled: !root.controller.isAnswerSubmitted || root.controller.canRetry
            rightPadding: clearButton.visible ? 40 : 12
            onTextEdited: root.controller.userAnswer = field.text
            onAccepted: {
                if (root.controller.canSubmitAnswer)
                    root.controller.submitAnswer()
            }
            TextMetrics {
                id: hintMetrics
                font: field.font
                text: field.hint
            }
            Text {
                objectName: "fittedHint"
                anchors.fill: parent
                anchors.leftMargin: field.leftPadding
                anchors.rightMargin: field.rightPadding
                anchors.topMargin: field.topPadding
                anchors.bottomMargin: field.bottomPadding
                visible: !field.hintFits && field.text.length === 0 && field.preeditText.length === 0
                text: field.hint
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: Tokens.fontSizeCaption
                font: field.font
                color: field.placeholderTextColor
            }
            ListeningIcon {
                id: clearButton
                objectName: "clearAnswer"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                visible: root.controller.userAnswer.length > 0 && !root.controller.isAnswerSubmitted
                name: "cancel"
                size: 20
                color: Tokens.secondaryText
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.controller.clearAnswer()
                }
            }
        }
        Rectangle {
            objectName: "correctBanner"
            Layout.fillWidth: true
            visible: root.controller.isAnswerSubmitted && root.controller.isAnswerCorrect
            implicitHeight: 40
            radius: Tokens.radiusMedium
            color: Tokens.alpha(ListeningStyle.right, 0.12)
            Row {
                anchors.centerIn: parent
                spacing: 6
                ListeningIcon { name: "check_circle"; size: 18; color: ListeningStyle.right }
                Text {
                    text: "回答正确，太棒了！"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    font.bold: true
                    color: ListeningStyle.right
                }
            }
        }
    }
}
