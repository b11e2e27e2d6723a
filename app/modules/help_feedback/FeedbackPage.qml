pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.HelpFeedback

// "意见反馈": the header, then the form card: the category chips, the content (at most 1000
// characters, required), the optional contact and the submit button, which turns grey with a
// small spinner while a submission runs. A tap outside the fields takes the focus away.
AppPage {
    id: root

    required property FeedbackController controller
    required property RouteContext route

    title: "意见反馈"
    appBar.objectName: "title"

    readonly property real margin: Tokens.spacingXLarge

    AppBackground {
        anchors.fill: parent
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.forceActiveFocus()
    }

    Flickable {
        id: body
        objectName: "feedbackForm"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * root.margin
        boundsBehavior: Flickable.DragAndOvershootBounds

        MouseArea {
            width: body.contentWidth
            height: body.contentHeight
            onClicked: root.forceActiveFocus()
        }

        Column {
            id: column
            x: root.margin
            y: root.margin
            width: Math.min(body.width - 2 * root.margin, Tokens.contentWidthMedium)
            spacing: Tokens.spacingXLarge

            Column {
                width: parent.width
                spacing: Tokens.spacingSmall
                Text {
                    text: "您的声音很重要"
                    textFormat: Text.PlainText
                    color: Tokens.text
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeHeadline
                    font.weight: Font.Bold
                }
                Text {
                    width: parent.width
                    text: "无论是建议还是问题，我们都期待您的反馈，\n帮助我们打造更好的产品。"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Tokens.secondaryText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                    lineHeight: 1.4
                }
            }

            Rectangle {
                objectName: "formCard"
                width: parent.width
                height: form.implicitHeight + 2 * Tokens.spacingXLarge
                radius: Tokens.radiusXLarge
                color: Tokens.card

                Column {
                    id: form
                    x: Tokens.spacingXLarge
                    y: Tokens.spacingXLarge
                    width: parent.width - 2 * Tokens.spacingXLarge
                    spacing: Tokens.spacingLarge

                    FeedbackSectionLabel { text: "反馈类型" }
                    Flow {
                        objectName: "categoryChips"
                        width: parent.width
                        spacing: Tokens.spacingSmall
                        Repeater {
                            model: root.controller.categoryLabels
                            delegate: Rectangle {
                                id: chip
                                required property string modelData
                                required property int index
                                readonly property bool chosen: root.controller.selectedCategory === chip.index
                                objectName: "category" + chip.index
                                width: chipText.implicitWidth + 2 * Tokens.spacingLarge
                                height: chipText.implicitHeight + 2 * Tokens.spacingSmall
                                radius: Tokens.radiusPill
                                color: chip.chosen ? Tokens.primary : HelpStyle.chip(Tokens.dark)
                                Text {
                                    id: chipText
                                    anchors.centerIn: parent
                                    text: chip.modelData
                                    textFormat: Text.PlainText
                                    color: chip.chosen ? HelpStyle.white : Tokens.text
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.weight: chip.chosen ? Font.DemiBold : Font.Normal
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.controller.selectCategory(chip.index)
                                }
                            }
                        }
                    }

                    FeedbackSectionLabel { text: "反馈详情"; mandatory: true }
                    Column {
                        width: parent.width
                        spacing: Tokens.spacingTiny
                        ScrollView {
                            width: parent.width
                            height: contentField.font.pixelSize * 1.5 * 6 + 2 * Tokens.spacingMedium
                            background: Rectangle {
                                radius: Tokens.radiusMedium
                                color: HelpStyle.field(Tokens.dark)
                                border.color: contentField.activeFocus ? Tokens.primary : Tokens.alpha(Tokens.border, 0.6)
                                border.width: Tokens.borderWidth
                            }
                            TextArea {
                                id: contentField
                                objectName: "contentField"
                                text: root.controller.content
                                placeholderText: "请详细描述您遇到的问题、复现步骤或功能建议..."
                                placeholderTextColor: Tokens.secondaryText
                                wrapMode: TextEdit.Wrap
                                textFormat: TextEdit.PlainText
                                color: Tokens.text
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                padding: Tokens.spacingMedium
                                background: null
                                // The box keeps the caret inside itself; the form follows it too,
                                // for a box that reaches below the window.
                                CaretFollower {
                                    field: contentField
                                    margin: Tokens.spacingMedium
                                }
                                // At the limit what was just typed or pasted (the characters
                                // before the cursor) is dropped, not the end of the text.
                                onTextChanged: {
                                    const excess = contentField.length - 1000
                                    if (excess > 0) {
                                        const start = contentField.cursorPosition - excess
                                        if (start >= 0)
                                            contentField.remove(start, contentField.cursorPosition)
                                        else
                                            contentField.remove(1000, contentField.length)
                                        return
                                    }
                                    if (root.controller.content !== contentField.text)
                                        root.controller.content = contentField.text
                                }
                            }
                        }
                        Text {
                            objectName: "contentCounter"
                            anchors.right: parent.right
                            text: contentField.length + "/1000"
                            textFormat: Text.PlainText
                            color: Tokens.secondaryText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                        }
                    }

                    FeedbackSectionLabel { text: "联系方式 (可选)" }
                    Rectangle {
                        width: parent.width
                        height: Tokens.buttonHeight
                        radius: Tokens.radiusMedium
                        color: HelpStyle.field(Tokens.dark)
                        border.color: contactField.activeFocus ? Tokens.primary : Tokens.alpha(Tokens.border, 0.6)
                        border.width: Tokens.borderWidth
                        AppIcon {
                            id: contactIcon
                            x: Tokens.spacingMedium
                            anchors.verticalCenter: parent.verticalCenter
                            name: "contact_mail"
                            color: Tokens.secondaryText
                            size: Tokens.fontSizeMedium
                        }
                        TextField {
                            id: contactField
                            objectName: "contactField"
                            anchors.left: contactIcon.right
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.controller.contact
                            placeholderText: "邮箱或手机号，方便我们回复"
                            placeholderTextColor: Tokens.secondaryText
                            color: Tokens.text
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                            background: null
                            onTextChanged: {
                                if (root.controller.contact !== contactField.text)
                                    root.controller.contact = contactField.text
                            }
                        }
                    }

                    Rectangle {
                        objectName: "submitButton"
                        width: parent.width
                        height: Tokens.buttonHeight
                        radius: Tokens.radiusMedium
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: root.controller.isSubmitting ? HelpStyle.disabled : Tokens.primary }
                            GradientStop { position: 1; color: root.controller.isSubmitting ? HelpStyle.disabled : Tokens.secondary }
                        }
                        Row {
                            anchors.centerIn: parent
                            visible: !root.controller.isSubmitting
                            spacing: Tokens.spacingSmall
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "send"
                                color: HelpStyle.white
                                size: Tokens.fontSizeMedium
                            }
                            Text {
                                text: "提交反馈"
                                textFormat: Text.PlainText
                                color: HelpStyle.white
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeMedium
                                font.weight: Font.Bold
                            }
                        }
                        // The kit's ring in white: the style's busy indicator is a dark speck on the button.
                        ProgressRing {
                            objectName: "submitSpinner"
                            anchors.centerIn: parent
                            visible: root.controller.isSubmitting
                            width: 24
                            height: 24
                            color: HelpStyle.white
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: !root.controller.isSubmitting
                            onClicked: {
                                root.forceActiveFocus()
                                root.controller.submit()
                            }
                        }
                    }
                }
            }
        }
    }
}
