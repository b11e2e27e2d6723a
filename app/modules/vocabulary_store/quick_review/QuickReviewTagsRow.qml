pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets

// The word's tags (difficulty labels already left out) as small chips over as many lines as
// they need; no space at all without tags.
Flow {
    id: root
    objectName: "quickReviewTags"

    required property var tags

    visible: root.tags.length > 0
    spacing: Tokens.spacingSmall

    Repeater {
        model: root.tags
        delegate: Rectangle {
            id: chip
            required property string modelData
            objectName: "tagChip"
            width: label.implicitWidth + 2 * Tokens.spacingSmall
            height: label.implicitHeight + Tokens.spacingTiny * 2
            radius: Tokens.radiusPill
            color: Tokens.alpha(Tokens.primary, 0.08)
            Text {
                id: label
                anchors.centerIn: parent
                text: chip.modelData
                textFormat: Text.PlainText
                font.pixelSize: Tokens.fontSizeCaption
                font.family: Tokens.fontFamily
                color: Tokens.primary
            }
        }
    }
}
