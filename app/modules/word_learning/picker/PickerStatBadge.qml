import QtQuick
import Zorkamo.Widgets

// A small label above a bold value on one line (drawn smaller, then cut, when it is too wide).
Rectangle {
    id: root
    ModulePalette { id: moduleColors; source: ":/word_learning/palette.json" }

    required property string label
    required property string value

    implicitWidth: Math.max(labelText.implicitWidth, valueText.implicitWidth) + 2 * Tokens.spacingMedium
    implicitHeight: column.implicitHeight + 2 * Tokens.spacingSmall
    radius: Tokens.radiusMedium
    color: moduleColors.color("sheetField")

    Column {
        id: column
        x: Tokens.spacingMedium
        y: Tokens.spacingSmall
        width: root.width - 2 * Tokens.spacingMedium
        spacing: 2
        Text {
            id: labelText
            width: parent.width
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeTiny
            color: Tokens.secondaryText
        }
        Text {
            id: valueText
            objectName: "statValue"
            width: parent.width
            text: root.value
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            // A value too wide at a large text size is drawn smaller, down to the normal size,
            // before it ends in an ellipsis: what reads whole at the normal size always does.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            font.bold: true
            color: Tokens.text
        }
    }
}
