pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.TextCheck

// The overall score with its band label, and the grammar and spelling scores with thin bars, each
// coloured by its own band (taken from the unrounded score).
TextCheckCard {
    id: root

    required property TextCheckController controller
    readonly property var result: root.controller.result
    readonly property real overall: root.result.overallScore ?? 0

    component ScoreRow: ColumnLayout {
        id: row
        required property string label
        required property real score
        readonly property color tone: TextCheckPageRules.scoreBandColor(row.score)
        Layout.fillWidth: true
        spacing: Tokens.spacingTiny
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: row.label
                // Beside a large overall figure on a narrow phone the row is short: the label wraps.
                wrapMode: Text.Wrap
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
            Text {
                objectName: "scoreValue"
                text: TextCheckPageRules.shownScore(row.score)
                color: row.tone
                font.pixelSize: Tokens.fontSizeSmall
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Tokens.spacingTiny
            radius: Tokens.radiusTiny
            color: Tokens.alpha(row.tone, 0.15)
            Rectangle {
                width: parent.width * Math.max(0, Math.min(1, row.score / 100))
                height: parent.height
                radius: Tokens.radiusTiny
                color: row.tone
            }
        }
    }

    objectName: "scoreCard"

    RowLayout {
        Layout.fillWidth: true
        spacing: Tokens.spacingXLarge

        ColumnLayout {
            spacing: Tokens.spacingTiny
            Text {
                text: "综合评分"
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
            Text {
                objectName: "overallScore"
                text: TextCheckPageRules.shownScore(root.overall)
                color: root.controller.scoreColor
                font.pixelSize: Tokens.fontSizeDisplay * 2
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
            Text {
                objectName: "overallBand"
                text: TextCheckPageRules.scoreBandLabel(root.overall)
                color: root.controller.scoreColor
                font.pixelSize: Tokens.fontSizeMedium
                font.weight: Font.DemiBold
                font.family: Tokens.fontFamily
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            ScoreRow {
                objectName: "grammarScoreRow"
                label: "语法准确度"
                score: root.result.grammarScore ?? 0
            }
            ScoreRow {
                objectName: "spellingScoreRow"
                label: "拼写正确率"
                score: root.result.spellingScore ?? 0
            }
        }
    }
}
