import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.VocabularyLearning

// The number of words of the session, counting up from 0 while the statistics timeline (`stats`)
// runs, over what it counts ("本次学习单词" unless the session says otherwise); it slides in by
// `slideOffset` of its own height.
Rectangle {
    id: root
    objectName: "learningStatsCard"

    required property int totalCount
    property string label: CompletionRules.statsLabel
    required property real slideOffset
    required property real stats

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingXLarge
    radius: Tokens.radiusXLarge
    color: Tokens.alpha(Tokens.card, Tokens.dark ? 0.85 : 0.92)
    border.width: Tokens.borderWidth
    border.color: Tokens.alpha(Tokens.primary, 0.25)
    opacity: 0.7 + 0.3 * root.stats
    transform: Translate { y: root.slideOffset * root.height }

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: Tokens.spacingTiny
        Text {
            objectName: "statsCount"
            Layout.alignment: Qt.AlignHCenter
            text: String(CompletionRules.countUp(root.totalCount, root.stats))
            textFormat: Text.PlainText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeFigure
            font.weight: Font.Black
            color: Tokens.primary
        }
        Text {
            objectName: "statsLabel"
            Layout.alignment: Qt.AlignHCenter
            text: root.label
            textFormat: Text.PlainText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            color: Tokens.secondaryText
        }
    }
}
