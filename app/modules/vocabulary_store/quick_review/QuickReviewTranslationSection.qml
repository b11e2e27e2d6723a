pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.VocabularyStore

// The meaning: part of speech, translation, description and tags; only a tap face while the
// Chinese is hidden.
Item {
    id: root
    objectName: "quickReviewTranslation"

    required property WordbookWordsController controller
    required property string translation
    required property string partOfSpeech
    // Empty when it would repeat the translation.
    required property string description
    required property var tags

    readonly property bool hideChinese: root.controller !== null && root.controller.hideMode === "chinese"

    implicitHeight: faces.implicitHeight

    ColumnLayout {
        id: faces
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        // Made anew each time the mode hides the Chinese, so it starts hidden.
        LayoutRepeater {
            model: root.hideChinese ? 1 : 0
            delegate: QuickReviewHiddenTranslation {
                Layout.fillWidth: true
                translation: root.translation
                partOfSpeech: root.partOfSpeech
            }
        }

        LayoutRepeater {
            model: root.hideChinese ? 0 : 1
            delegate: Rectangle {
                objectName: "translationCard"
                Layout.fillWidth: true
                implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusXLarge
                color: Tokens.card

                ColumnLayout {
                    id: column
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingSmall

                    QuickReviewPosChip {
                        visible: root.partOfSpeech.length > 0
                        text: root.partOfSpeech
                    }
                    Text {
                        objectName: "translationText"
                        Layout.fillWidth: true
                        text: root.translation
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Tokens.fontSizeHeadline
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: Tokens.text
                    }
                    Text {
                        objectName: "descriptionText"
                        visible: root.description.length > 0
                        Layout.fillWidth: true
                        text: root.description
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                    QuickReviewTagsRow {
                        Layout.fillWidth: true
                        tags: root.tags
                    }
                }
            }
        }
    }
}
