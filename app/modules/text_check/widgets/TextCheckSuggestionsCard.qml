pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.TextCheck

// The numbered suggestions; nothing when there are none.
TextCheckCard {
    id: root

    required property TextCheckController controller
    readonly property var result: root.controller.result
    readonly property var suggestions: root.result.suggestions ?? []

    objectName: "suggestionsCard"
    visible: root.suggestions.length > 0

    Text {
        text: "改进建议"
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeTitle
        font.weight: Font.Bold
        font.family: Tokens.fontFamily
    }
    LayoutRepeater {
        model: root.suggestions
        delegate: RowLayout {
            id: suggestion
            required property string modelData
            required property int index
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: Tokens.iconSizeMedium
                implicitHeight: Tokens.iconSizeMedium
                radius: Tokens.radiusPill
                color: Tokens.alpha(Tokens.primary, 0.15)
                Text {
                    anchors.centerIn: parent
                    text: suggestion.index + 1
                    color: Tokens.primary
                    font.pixelSize: Tokens.fontSizeCaption
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
            }
            Text {
                Layout.fillWidth: true
                text: suggestion.modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
            }
        }
    }
}
