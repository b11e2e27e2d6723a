pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordLookup

// The word-book suggestion sheet: what word book is missing and, optionally, how to reach the
// user; "提交建议" is violet while there is content and nothing is being sent.
SheetScaffold {
    id: root
    objectName: "wordbookFeedbackSheet"

    readonly property WordbookFeedbackSheetState feedback: root.sheetState as WordbookFeedbackSheetState
    readonly property color accent: Tokens.tone("purple")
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
            name: "lightbulb"
            size: Tokens.glyphSizeSmall
            color: root.accent
        }
        ColumnLayout {
            spacing: 2
            Text {
                text: "词书建议"
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
                color: Tokens.text
            }
            Text {
                text: "告诉我们您需要的词书"
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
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
                Layout.fillWidth: true
                implicitHeight: info.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusMedium
                color: Tokens.alpha(root.accent, 0.1)
                RowLayout {
                    id: info
                    x: Tokens.spacingMedium
                    y: Tokens.spacingMedium
                    width: parent.width - 2 * Tokens.spacingMedium
                    spacing: Tokens.spacingSmall
                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "info_outline"
                        size: Tokens.fontSizeMedium
                        color: root.accent
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "请详细描述您需要的词书类型、主题或用途，我们会认真考虑您的建议！"
                        wrapMode: Text.Wrap
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                        color: root.accent
                    }
                }
            }

            RowLayout {
                spacing: 2
                Heading {
                    text: "词书建议内容"
                }
                Text {
                    text: "*"
                    font.pixelSize: Tokens.fontSizeBody
                    color: Tokens.error
                }
            }
            FeedbackTextArea {
                id: contentField
                objectName: "wordbookContent"
                Layout.fillWidth: true
                limit: root.feedback.contentLimit
                accent: root.accent
                text: root.feedback.content
                placeholderText: "例如：\n• 商务俄语词汇\n• 旅游常用词汇\n• 医学专业词汇\n• 科技领域词汇\n\n请详细描述词书的主题、难度等级、适用场景等"
                onTextChanged: root.feedback.content = contentField.text
            }

            // The line under the heading wraps: on a phone at a large text size it is wider than
            // the sheet, and at its own width it would widen the whole form past the sheet's side.
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                Heading {
                    text: "联系方式（可选）"
                }
                Text {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: "如需我们联系您，请留下邮箱或微信号"
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                    color: Tokens.secondaryText
                }
            }
            TextField {
                id: contactField
                objectName: "wordbookContact"
                Layout.fillWidth: true
                text: root.feedback.contact
                placeholderText: "邮箱或微信号（选填）"
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                color: Tokens.text
                placeholderTextColor: Tokens.secondaryText
                onTextEdited: root.feedback.contact = text
                // The same fill and focus border as the sheet's text areas.
                background: Rectangle {
                    radius: Tokens.radiusMedium
                    color: Tokens.dark ? Tokens.alpha("white", 0.06) : Tokens.materialNeutralFaint
                    border.width: contactField.activeFocus ? 2 : 1
                    border.color: contactField.activeFocus ? root.accent : (Tokens.dark ? Tokens.alpha("white", 0.12) : Tokens.border)
                }
            }

            FeedbackSubmitButton {
                objectName: "wordbookSubmit"
                Layout.fillWidth: true
                label: "提交建议"
                accent: root.accent
                busy: root.feedback.isSubmitting
                active: root.feedback.canSubmit
                onPressed: root.feedback.submit()
            }
        }
    }
}
