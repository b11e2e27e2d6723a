pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordLookup

// The word-error sheet: the word reported, one error type, the explanation and the submit button
// (orange while a type is chosen and nothing is being sent).
SheetScaffold {
    id: root
    objectName: "wordFeedbackSheet"

    readonly property WordFeedbackSheetState feedback: root.sheetState as WordFeedbackSheetState
    readonly property color accent: Tokens.tone("orange")
    readonly property real keyboardHeight: root.feedback.keyboardHeight

    maxHeightRatio: 0.85
    // The title stays put above the scrolling sections; below them a margin of the keyboard's
    // height while one is up, else 24, keeps the submit button reachable.
    readonly property real bottomMargin: Math.max(root.keyboardHeight, 24)
    contentHeight: title.y + title.implicitHeight + Tokens.spacingLarge + form.implicitHeight + root.bottomMargin
    headerHeight: title.y + title.height

    component Heading: Text {
        font.pixelSize: Tokens.fontSizeBody
        font.weight: Font.DemiBold
        font.family: Tokens.fontFamily
        color: Tokens.text
    }

    RowLayout {
        id: title
        x: Tokens.spacingXLarge
        y: Tokens.spacingSmall
        spacing: Tokens.spacingSmall
        AppIcon {
            name: "warning"
            size: Tokens.glyphSizeSmall
            color: root.accent
        }
        Text {
            objectName: "feedbackTitle"
            text: "反馈错误"
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
    }

    Flickable {
        id: scroller
        objectName: "feedbackSections"
        anchors.top: title.bottom
        anchors.topMargin: Tokens.spacingLarge
        // The side margins and the 24 at the foot lie outside the scrolling sections: a drag down
        // that starts in them moves the sheet, one on the sections scrolls them. The keyboard's
        // height beyond the foot stays room to scroll the submit button above it.
        anchors.left: parent.left
        anchors.leftMargin: Tokens.spacingXLarge
        anchors.right: parent.right
        anchors.rightMargin: Tokens.spacingXLarge
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        contentWidth: width
        contentHeight: form.implicitHeight + root.bottomMargin - 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: form
            width: scroller.width
            spacing: Tokens.spacingLarge

            Rectangle {
                objectName: "feedbackWordCard"
                Layout.fillWidth: true
                implicitHeight: wordInfo.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.dark ? Tokens.alpha("white", 0.06) : Tokens.alpha(root.accent, 0.06)
                ColumnLayout {
                    id: wordInfo
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge
                    width: parent.width - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingTiny
                    Text {
                        objectName: "feedbackWord"
                        Layout.fillWidth: true
                        text: root.feedback.word
                        wrapMode: Text.Wrap
                        font.pixelSize: Tokens.fontSizeHeadline
                        font.weight: Font.Bold
                        font.family: Tokens.fontFamily
                        color: Tokens.text
                    }
                    Text {
                        objectName: "feedbackTranslation"
                        Layout.fillWidth: true
                        visible: root.feedback.hasTranslation
                        text: root.feedback.translation
                        wrapMode: Text.Wrap
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                        color: Tokens.secondaryText
                    }
                    Text {
                        objectName: "feedbackPronunciation"
                        Layout.fillWidth: true
                        visible: root.feedback.hasPronunciation
                        text: root.feedback.pronunciation
                        wrapMode: Text.Wrap
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                        color: root.accent
                    }
                }
            }

            Heading {
                text: "错误类型"
            }
            Flow {
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                Repeater {
                    model: root.feedback.errorTypes
                    delegate: Rectangle {
                        id: chip
                        required property string modelData
                        readonly property bool selected: root.feedback.selectedType === chip.modelData
                        objectName: "errorType_" + chip.modelData
                        implicitWidth: chipLabel.implicitWidth + 2 * Tokens.spacingMedium
                        implicitHeight: chipLabel.implicitHeight + Tokens.spacingMedium
                        radius: Tokens.radiusPill
                        color: chip.selected ? Tokens.alpha(root.accent, 0.15)
                                             : (Tokens.dark ? Tokens.alpha("white", 0.06) : Tokens.materialNeutralFaint)
                        border.width: 1
                        border.color: chip.selected ? root.accent : "transparent"
                        Text {
                            id: chipLabel
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: chip.modelData
                            font.pixelSize: Tokens.fontSizeSmall
                            font.weight: chip.selected ? Font.Bold : Font.Normal
                            font.family: Tokens.fontFamily
                            color: chip.selected ? root.accent : Tokens.text
                        }
                        TapHandler {
                            onTapped: root.feedback.toggleType(chip.modelData)
                        }
                    }
                }
            }

            Heading {
                text: "详细说明"
            }
            FeedbackTextArea {
                id: detailsField
                objectName: "feedbackDetails"
                Layout.fillWidth: true
                limit: root.feedback.detailsLimit
                accent: root.accent
                placeholderText: "请描述错误（如正确的翻译、读音等）"
                onTextChanged: root.feedback.details = detailsField.text
            }

            FeedbackSubmitButton {
                objectName: "feedbackSubmit"
                Layout.fillWidth: true
                label: "提交反馈"
                accent: root.accent
                busy: root.feedback.isSubmitting
                active: root.feedback.canSubmit
                onPressed: root.feedback.submit()
            }
        }
    }
}
