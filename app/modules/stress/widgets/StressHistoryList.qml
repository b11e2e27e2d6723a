pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.Stress

// The past queries as chips, wrapped in lines; a chip shows at most 15 characters of its entry and
// hands on the whole entry when tapped.
Item {
    id: root

    required property var history

    signal chosen(string entry)

    implicitHeight: root.history.length === 0 ? empty.implicitHeight + 2 * Tokens.spacingLarge : chips.implicitHeight

    Text {
        id: empty
        objectName: "historyEmpty"
        visible: root.history.length === 0
        anchors.centerIn: parent
        text: "暂无历史记录"
        color: Tokens.secondaryText
        font.pixelSize: Tokens.fontSizeSmall
        font.family: Tokens.fontFamily
    }

    Flow {
        id: chips
        width: root.width
        spacing: Tokens.spacingSmall
        visible: root.history.length > 0
        Repeater {
            model: root.history
            delegate: Rectangle {
                id: chip
                required property string modelData
                required property int index
                objectName: "historyChip_" + chip.index
                implicitWidth: chipText.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: chipText.implicitHeight + Tokens.spacingSmall * 2
                radius: Tokens.radiusPill
                color: Tokens.alpha(Tokens.primary, 0.1)
                border.width: Tokens.borderWidth
                border.color: Tokens.alpha(Tokens.primary, 0.25)
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: StressPageRules.historyChipText(chip.modelData)
                    textFormat: Text.PlainText
                    color: Tokens.primary
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: WordWidgetRules.russianFontFamily
                }
                // A tap handler, not a mouse area: a drag that starts on a chip goes on to the
                // sheet holding the list, and chooses nothing.
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    onTapped: root.chosen(chip.modelData)
                }
            }
        }
    }
}
