pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.VocabularyStore

// The example sentence with its speaker button; its translation behind a tap while the Chinese
// is hidden.
Rectangle {
    id: root
    objectName: "quickReviewExample"

    required property WordbookWordsController controller
    required property string examples
    required property string exampleTranslation

    readonly property bool hideChinese: root.controller !== null && root.controller.hideMode === "chinese"

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusXLarge
    color: Tokens.card

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            AppIcon {
                name: "format_quote"
                size: Tokens.fontSizeTitle
                color: Tokens.primary
            }
            Text {
                Layout.fillWidth: true
                text: "例句"
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            AudioPlayButton {
                objectName: "examplePlayButton"
                size: 36
                icon: "volumeUp"
                // A tap is for the word shown when it came: turned on during the press, it says nothing.
                speaksFor: root.controller ? root.controller.currentQuickReviewIndex : -1
                onPressed: root.controller.playExample(root.examples)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: inner.implicitHeight + 2 * Tokens.spacingMedium
            radius: Tokens.radiusLarge
            color: Tokens.alpha(Tokens.primary, 0.05)

            ColumnLayout {
                id: inner
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Tokens.spacingMedium
                spacing: Tokens.spacingSmall

                Text {
                    objectName: "exampleText"
                    Layout.fillWidth: true
                    text: root.examples
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Tokens.fontSizeMedium
                    font.family: Tokens.fontFamily
                    color: Tokens.text
                }
                // Made anew each time the mode hides the Chinese, so it starts hidden.
                LayoutRepeater {
                    model: root.exampleTranslation.length > 0 && root.hideChinese ? 1 : 0
                    delegate: QuickReviewExampleTranslationToggle {
                        Layout.fillWidth: true
                        translation: root.exampleTranslation
                    }
                }
                Text {
                    objectName: "exampleTranslationText"
                    visible: root.exampleTranslation.length > 0 && !root.hideChinese
                    Layout.fillWidth: true
                    text: root.exampleTranslation
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
            }
        }
    }
}
