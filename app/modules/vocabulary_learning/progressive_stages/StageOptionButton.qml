import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.VocabularyLearning

// One option of the listening and multiple-choice stages: a letter badge (A, B, …), the text and,
// once answered, the verdict. Only an unanswered question takes a tap.
Rectangle {
    id: root

    required property int index
    required property string text
    required property int selectedIndex
    required property int correctIndex
    property bool russian: false
    signal chosen(int index)

    // "idle", "chosenRight", "chosenWrong", "right" or "faded".
    readonly property string look: ProgressiveStageRules.optionLook(root.selectedIndex, root.index, root.correctIndex)
    readonly property color tone: root.look === "chosenRight" || root.look === "right" ? Tokens.right
        : root.look === "chosenWrong" ? Tokens.wrong
        : root.look === "faded" ? Tokens.secondaryText : Tokens.primary

    objectName: "option_" + root.index
    implicitHeight: Math.max(56, row.implicitHeight + 2 * Tokens.spacingMedium)
    radius: Tokens.radiusLarge
    opacity: root.look === "faded" ? 0.55 : 1
    color: root.look === "chosenRight" ? Tokens.alpha(Tokens.right, 0.12)
        : root.look === "chosenWrong" ? Tokens.alpha(Tokens.wrong, 0.12)
        : root.look === "right" ? Tokens.alpha(Tokens.right, 0.06) : Tokens.card
    border.width: root.look === "chosenRight" || root.look === "chosenWrong" ? Tokens.borderWidthThick : Tokens.borderWidth
    border.color: root.look === "chosenRight" ? Tokens.right
        : root.look === "chosenWrong" ? Tokens.wrong
        : root.look === "right" ? Tokens.alpha(Tokens.right, 0.5) : Tokens.alpha(Tokens.secondaryText, 0.2)
    Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
    Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }
    Behavior on border.width { NumberAnimation { duration: Tokens.durationShort } }
    Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }

    // The right choice's green glow, under the option's own fill.
    Item {
        id: optionBox
        anchors.fill: parent
    }
    ShadowOf {
        id: glow
        z: -1
        opacity: root.look === "chosenRight" ? 1 : 0
        visible: glow.opacity > 0
        Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
        target: optionBox
        shadow: ({color: Tokens.alpha(Tokens.right, 0.3), x: 0, y: 4, blur: 12, spread: 0})
        cornerRadius: root.radius
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Tokens.spacingLarge
        anchors.rightMargin: Tokens.spacingLarge
        spacing: Tokens.spacingMedium
        Rectangle {
            implicitWidth: 32
            implicitHeight: 32
            radius: Tokens.radiusSmall
            color: Tokens.alpha(root.tone, 0.12)
            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            Text {
                objectName: "optionLetter"
                anchors.centerIn: parent
                text: ProgressiveStageRules.optionLetter(root.index)
                textFormat: Text.PlainText
                color: root.tone
                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                font.bold: true
            }
        }
        Text {
            objectName: "optionText"
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.look === "idle" ? Tokens.text : root.tone
            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            font: root.russian ? WordWidgetRules.russianFont(optionFont) : optionFont
            readonly property font optionFont: Qt.font({
                family: Tokens.fontFamily, pixelSize: Tokens.fontSizeMedium,
                bold: root.look === "chosenRight" || root.look === "chosenWrong" || root.look === "right" })
        }
        AppIcon {
            id: verdict
            objectName: "optionVerdict"
            // Fades in with the verdict; it takes its place in the row at once.
            readonly property bool shown: root.look !== "idle" && root.look !== "faded"
            visible: verdict.shown || verdict.opacity > 0
            opacity: verdict.shown ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
            name: root.look === "chosenRight" ? "check_circle" : root.look === "chosenWrong" ? "cancel" : "check_circle_outline"
            color: root.tone
            size: Tokens.fontSizeMedium + 4
        }
    }
    TapHandler {
        enabled: root.look === "idle"
        onTapped: root.chosen(root.index)
    }
}
