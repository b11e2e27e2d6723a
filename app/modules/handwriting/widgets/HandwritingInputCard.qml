import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Handwriting

// The input card: the title, the chips that fill in the example text or empty the field, and the
// text field, whose every edit reaches the paper.
OptimizedFrostedGlass {
    id: root

    required property HandwritingController controller
    required property bool large

    readonly property real pad: root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge

    objectName: "inputCard"
    implicitHeight: column.implicitHeight + 2 * root.pad

    component Chip: Rectangle {
        id: chip
        required property string symbol
        property color tint: Tokens.primary
        signal tapped()
        implicitWidth: Tokens.actionButtonSize
        implicitHeight: Tokens.actionButtonSize
        radius: Tokens.radiusSmall
        color: Tokens.alpha(chip.tint, 0.1)
        AppIcon {
            anchors.centerIn: parent
            name: chip.symbol
            size: Tokens.iconSizeSmall
            color: chip.tint
        }
        MouseArea {
            anchors.fill: parent
            onClicked: chip.tapped()
        }
    }

    ColumnLayout {
        id: column
        x: root.pad
        y: root.pad
        width: root.width - 2 * root.pad
        spacing: root.large ? Tokens.spacingXLarge : Tokens.spacingLarge
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            AppIcon {
                name: "edit_note"
                size: root.large ? Tokens.fontSizeDisplay + 2 : Tokens.fontSizeDisplay
                color: Tokens.primary
            }
            // Wraps beside the chips where the card is too narrow for it (a large text size).
            Text {
                Layout.fillWidth: true
                text: "输入创作文本"
                wrapMode: Text.Wrap
                color: HandwritingStyle.title(Tokens.dark)
                font.pixelSize: root.large ? Tokens.fontSizeMedium + 1 : Tokens.fontSizeMedium
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
            Chip {
                objectName: "defaultTextChip"
                symbol: "auto_awesome"
                onTapped: root.controller.setDefaultText()
            }
            Chip {
                objectName: "clearTextChip"
                symbol: "delete_outline"
                tint: HandwritingStyle.danger()
                onTapped: root.controller.clearText()
            }
        }
        ScrollView {
            id: scroll
            objectName: "handwritingScroll"
            Layout.fillWidth: true
            // The field's own size, as large text makes it, so that it shows whole lines.
            readonly property real lineH: field.font.pixelSize * 1.6
            Layout.preferredHeight: scroll.lineH * Math.max(root.large ? 10 : 6,
                                                            Math.min(root.large ? 16 : 10, field.lineCount))
            TextArea {
                id: field
                objectName: "handwritingField"
                text: root.controller.inputText
                onTextChanged: root.controller.inputText = field.text
                wrapMode: TextArea.Wrap
                background: null
                padding: 0
                color: HandwritingStyle.title(Tokens.dark)
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.russianFontFamily
                // Lines 1.6 times the text's size apart, as the field's height counts them.
                TextLineHeight {
                    document: field.textDocument
                    lineHeight: 1.6
                    pixelSize: field.font.pixelSize
                }
                // The box keeps the caret inside itself; the page's column follows it too, for a
                // box that grows below a short window.
                CaretFollower {
                    field: field
                    margin: Tokens.spacingMedium
                }

                // The hint, wrapped like the text: the field's own placeholder is one line cut
                // with an ellipsis.
                Text {
                    objectName: "handwritingPlaceholder"
                    x: field.leftPadding
                    y: field.topPadding
                    width: field.width - field.leftPadding - field.rightPadding
                    visible: field.length === 0 && field.preeditText.length === 0
                    text: "在这里输入或粘贴你想转换成手写体的俄语内容..."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: field.font
                    color: Tokens.alpha(HandwritingStyle.muted(Tokens.dark), 0.5)
                }
            }
        }
    }
}
