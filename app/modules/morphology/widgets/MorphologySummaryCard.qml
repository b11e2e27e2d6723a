pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Morphology

// The desktop overview: which analyses the current query has brought in.
OptimizedFrostedGlass {
    id: root

    required property MorphologyAnalysisController controller

    objectName: "summaryCard"
    implicitHeight: column.implicitHeight + 2 * Tokens.spacingXLarge

    ColumnLayout {
        id: column
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge
        width: root.width - 2 * Tokens.spacingXLarge
        spacing: Tokens.spacingMedium
        Text {
            text: "解构概览"
            color: Tokens.primary
            font.pixelSize: Tokens.fontSizeMedium
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        LayoutRepeater {
            model: root.controller.summaryRows
            delegate: RowLayout {
                id: row
                required property string label
                required property bool done
                objectName: "summaryRow_" + row.label
                spacing: Tokens.spacingSmall
                AppIcon {
                    name: "check_circle"
                    size: Tokens.iconSizeSmall
                    color: row.done ? Tokens.tone("green") : Tokens.alpha(Tokens.secondaryText, 0.3)
                }
                Text {
                    textFormat: Text.PlainText
                    text: row.label
                    // White on the dark card; on the light card white could not be read, so a
                    // done row takes the full text colour there.
                    color: row.done ? (Tokens.dark ? "white" : Tokens.text) : Tokens.secondaryText
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                }
            }
        }
    }
}
