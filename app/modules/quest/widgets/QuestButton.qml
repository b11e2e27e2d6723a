import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.Quest

// The lesson's buttons: "filled" in the tone with white text, "outlined" with a tone border, or
// "text" (plain label). An icon name puts its glyph before the label.
Button {
    id: root
    ModulePalette { id: moduleColors; source: ":/quest/palette.json" }

    property string kind: "filled"
    property color tone: moduleColors.color("flatAccent")
    property string iconName: ""
    property bool large: false

    // The height at the normal text size; a larger text makes the button as tall as its label.
    property real baseHeight: root.large ? 56 : 48
    implicitHeight: Math.max(root.baseHeight, Math.ceil(labelSample.implicitHeight))
    font.family: Tokens.fontFamily
    font.pixelSize: root.large ? Tokens.fontSizeTitle : Tokens.fontSizeMedium
    font.weight: Font.DemiBold

    readonly property color foreground: !root.enabled ? Tokens.secondaryText
                                        : root.kind === "filled" ? "white" : root.tone

    // The label's own size at the learner's text size (which a text's font takes and the
    // button's does not), measured on a copy never shown, so the content can be centred
    // without a binding loop.
    readonly property real iconRoom: root.iconName.length > 0 ? root.font.pixelSize + 2 + Tokens.spacingSmall : 0
    Text {
        id: labelSample
        visible: false
        text: root.text
        font: root.font
    }
    implicitWidth: Math.ceil(labelSample.implicitWidth + root.iconRoom) + root.leftPadding + root.rightPadding

    contentItem: Row {
        leftPadding: Math.max(0, (root.availableWidth - labelSample.implicitWidth - root.iconRoom) / 2)
        spacing: Tokens.spacingSmall
        QuestIcon {
            visible: root.iconName.length > 0
            name: root.iconName
            size: root.font.pixelSize + 2
            color: root.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "questButtonLabel"
            text: root.text
            font: root.font
            color: root.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        radius: Tokens.radiusLarge
        color: root.kind !== "filled" ? "transparent"
               : root.enabled ? (root.down ? Qt.darker(root.tone, 1.1) : root.tone)
               : Tokens.alpha(Tokens.secondaryText, 0.25)
        border.width: root.kind === "outlined" ? 1.5 : 0
        border.color: root.enabled ? root.tone : Tokens.border
    }
}
