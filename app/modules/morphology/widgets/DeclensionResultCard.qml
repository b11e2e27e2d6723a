pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// The noun or pronoun declension: one row per case with its singular and plural forms.
OptimizedFrostedGlass {
    id: root

    // {isPronoun, title, subtitle, normalForm, rows: [{label, singular, plural}]}
    required property var card

    objectName: "declensionCard"
    implicitHeight: column.implicitHeight + 2 * Tokens.spacingXLarge

    component Cell: Text {
        Layout.fillWidth: true
        Layout.preferredWidth: 3
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeBody
        font.family: WordWidgetRules.russianFontFamily
        // A long form breaks inside its column rather than being cut.
        wrapMode: Text.Wrap
    }

    ColumnLayout {
        id: column
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge
        width: root.width - 2 * Tokens.spacingXLarge
        spacing: Tokens.spacingMedium
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            Rectangle {
                implicitWidth: Tokens.controlSize
                implicitHeight: Tokens.controlSize
                radius: Tokens.radiusMedium
                color: Tokens.alpha(Tokens.primary, 0.15)
                AppIcon {
                    objectName: "icon"
                    anchors.centerIn: parent
                    name: root.card.isPronoun ? "directions_run" : "account_tree"
                    size: Tokens.iconSizeMedium
                    color: Tokens.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                Text {
                    objectName: "declensionTitle"
                    Layout.fillWidth: true
                    text: root.card.title ?? ""
                    wrapMode: Text.Wrap
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
                Text {
                    Layout.fillWidth: true
                    text: root.card.subtitle ?? ""
                    wrapMode: Text.Wrap
                    color: Tokens.secondaryText
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                }
            }
            Rectangle {
                objectName: "normalFormTag"
                // A long normal form leaves the title room and wraps inside the tag.
                Layout.maximumWidth: column.width / 2
                implicitWidth: normalForm.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: normalForm.implicitHeight + Tokens.spacingSmall
                radius: Tokens.radiusSmall
                color: Tokens.alpha(Tokens.primary, 0.12)
                Text {
                    id: normalForm
                    anchors.centerIn: parent
                    width: Math.min(normalForm.implicitWidth, parent.width - 2 * Tokens.spacingMedium)
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    text: root.card.normalForm ?? ""
                    color: Tokens.primary
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: Font.Bold
                    font.family: WordWidgetRules.russianFontFamily
                }
            }
        }
        RowLayout {
            visible: (root.card.rows ?? []).length > 0
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            LayoutRepeater {
                model: ["格位", "单数形式", "复数形式"]
                delegate: Text {
                    required property string modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.preferredWidth: index === 0 ? 2 : 3
                    textFormat: Text.PlainText
                    text: modelData
                    color: Tokens.secondaryText
                    font.pixelSize: Tokens.fontSizeSmall
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                }
            }
        }
        LayoutRepeater {
            model: root.card.rows ?? []
            delegate: RowLayout {
                id: row
                required property var modelData
                objectName: "declensionRow_" + row.modelData.label
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                Text {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    textFormat: Text.PlainText
                    text: row.modelData.label
                    color: Tokens.primary
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
                Cell {
                    text: row.modelData.singular
                }
                Cell {
                    text: row.modelData.plural
                }
            }
        }
    }
}
