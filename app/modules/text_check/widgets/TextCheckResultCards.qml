import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.TextCheck

// The six result cards in their order: score, error statistics, overall comment, corrected text,
// error list, suggestions (the comment and the suggestions hide themselves when empty).
ColumnLayout {
    id: root

    required property TextCheckController controller

    objectName: "resultCards"
    spacing: Tokens.spacingLarge

    TextCheckScoreCard {
        Layout.fillWidth: true
        controller: root.controller
    }
    TextCheckErrorStatisticsCard {
        Layout.fillWidth: true
        controller: root.controller
    }
    TextCheckOverallCommentCard {
        Layout.fillWidth: true
        controller: root.controller
    }
    TextCheckCorrectedTextCard {
        Layout.fillWidth: true
        controller: root.controller
    }
    TextCheckErrorListCard {
        Layout.fillWidth: true
        controller: root.controller
    }
    TextCheckSuggestionsCard {
        Layout.fillWidth: true
        controller: root.controller
    }
}
