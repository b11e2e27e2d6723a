pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.HelpFeedback

// "帮助中心": the intro card, the two self-service cards (the feedback form and its progress),
// the common questions (each opens and closes on a tap), the community channels and the support
// mailbox, and the spaced-repetition card. One column on phones; on a large screen two, three
// fifths and two fifths wide, the channels and the card on the right.
AppPage {
    id: root

    required property HelpCenterController controller
    required property RouteContext route

    title: "帮助中心"
    appBar.objectName: "title"

    // Chosen when the page is built: a later change of the window's class keeps this layout.
    property bool twoColumns: false
    Component.onCompleted: root.twoColumns = Screens.isLargeScreen
    readonly property real margin: Tokens.spacingXLarge
    readonly property real gap: Tokens.spacingLarge
    readonly property real leftWidth: root.twoColumns ? (root.width - 1) * 3 / 5 : root.width

    // The feedback form and its progress page slide in over this page; the mail card hands the
    // support mailbox to the mail program.
    function _openFeedbackPage() { root.controller.openFeedbackPage() }
    function _openFeedbackProgressPage() { root.controller.openFeedbackProgressPage() }
    function _launchSupportEmail() { root.controller.launchSupportEmail() }

    AppBackground {
        anchors.fill: parent
    }

    Flickable {
        id: leftScroll
        objectName: "helpLeft"
        x: 0
        width: root.leftWidth
        height: parent.height
        clip: true
        contentWidth: width
        contentHeight: leftColumn.implicitHeight + (root.twoColumns ? 0 : rightColumn.implicitHeight + root.gap) + 2 * root.margin
        boundsBehavior: Flickable.DragAndOvershootBounds

        Column {
            id: leftColumn
            x: root.margin
            y: root.margin
            width: leftScroll.width - 2 * root.margin
            spacing: root.gap

            Rectangle {
                objectName: "introCard"
                width: parent.width
                height: intro.implicitHeight + 2 * Tokens.spacingXLarge
                radius: Tokens.radiusXLarge
                color: "transparent"
                // From the top left corner to the bottom right.
                RoundedClip {
                    anchors.fill: parent
                    radius: parent.radius
                    DiagonalGradient {
                        anchors.fill: parent
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: HelpStyle.introFrom(Tokens.dark) }
                            GradientStop { position: 1; color: HelpStyle.introTo(Tokens.dark) }
                        }
                    }
                }
                Column {
                    id: intro
                    x: Tokens.spacingXLarge
                    y: Tokens.spacingXLarge
                    width: parent.width - 2 * Tokens.spacingXLarge
                    spacing: Tokens.spacingMedium
                    Row {
                        spacing: Tokens.spacingSmall
                        Rectangle {
                            width: 36
                            height: 36
                            radius: Tokens.radiusPill
                            color: Tokens.alpha(HelpStyle.white, 0.2)
                            AppIcon {
                                anchors.centerIn: parent
                                name: "support_agent"
                                color: HelpStyle.white
                                size: Tokens.fontSizeMedium
                            }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "客服中心"
                            textFormat: Text.PlainText
                            color: HelpStyle.white
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                        }
                    }
                    Text {
                        text: "有什么可以帮您？"
                        textFormat: Text.PlainText
                        color: HelpStyle.white
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeHeadline
                        font.weight: Font.Bold
                    }
                    Text {
                        width: parent.width
                        text: "查看常见问题，或直接向我们反馈"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: HelpStyle.white
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                    }
                }
            }

            HelpSectionTitle { text: "自助服务" }
            Row {
                width: parent.width
                spacing: root.gap
                HelpTile {
                    objectName: "feedbackTile"
                    width: (parent.width - root.gap) / 2
                    restHeight: 76
                    height: implicitHeight
                    icon: "edit_note"
                    heading: "意见反馈"
                    subtitle: "提交建议或Bug"
                    tone: HelpStyle.feedback
                    onTapped: root._openFeedbackPage()
                }
                HelpTile {
                    objectName: "progressTile"
                    width: (parent.width - root.gap) / 2
                    restHeight: 76
                    height: implicitHeight
                    icon: "search"
                    heading: "进度查询"
                    subtitle: "查看反馈状态"
                    tone: HelpStyle.progress
                    onTapped: root._openFeedbackProgressPage()
                }
            }

            HelpSectionTitle { text: "常见问题" }
            Column {
                objectName: "faqList"
                width: parent.width
                spacing: Tokens.spacingMedium
                Repeater {
                    model: root.controller.faqRows
                    delegate: Rectangle {
                        id: faq
                        required property string question
                        required property string answer
                        required property int index
                        property bool expanded: false
                        objectName: "faq" + faq.index
                        width: parent.width
                        height: faqColumn.implicitHeight + 2 * Tokens.spacingLarge
                        radius: Tokens.radiusLarge
                        color: Tokens.card
                        border.color: Tokens.alpha(Tokens.border, 0.5)
                        border.width: Tokens.borderWidth
                        Column {
                            id: faqColumn
                            x: Tokens.spacingLarge
                            y: Tokens.spacingLarge
                            width: parent.width - 2 * Tokens.spacingLarge
                            spacing: Tokens.spacingMedium
                            Item {
                                width: parent.width
                                height: question.implicitHeight
                                Text {
                                    id: question
                                    objectName: "faqQuestion"
                                    width: parent.width - arrow.width - Tokens.spacingSmall
                                    text: faq.question
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: Tokens.text
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeMedium
                                    font.weight: Font.DemiBold
                                }
                                AppIcon {
                                    id: arrow
                                    anchors.right: parent.right
                                    name: faq.expanded ? "expand_less" : "expand_more"
                                    color: Tokens.secondaryText
                                    size: Tokens.fontSizeMedium + 4
                                }
                            }
                            Rectangle {
                                objectName: "faqAnswerBox"
                                visible: faq.expanded
                                width: parent.width
                                height: answer.implicitHeight + 2 * Tokens.spacingMedium
                                radius: Tokens.radiusMedium
                                color: Tokens.alpha(Tokens.primary, 0.06)
                                Text {
                                    id: answer
                                    objectName: "faqAnswer"
                                    x: Tokens.spacingMedium
                                    y: Tokens.spacingMedium
                                    width: parent.width - 2 * Tokens.spacingMedium
                                    text: faq.answer
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: Tokens.secondaryText
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeBody
                                    lineHeight: 1.4
                                }
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: faq.expanded = !faq.expanded
                        }
                    }
                }
            }
        }

        // On a phone the right column follows below.
        Item {
            id: phoneHolder
            x: root.margin
            y: root.margin + leftColumn.implicitHeight + root.gap
            width: leftScroll.width - 2 * root.margin
            height: root.twoColumns ? 0 : rightColumn.implicitHeight
        }
    }

    Rectangle {
        visible: root.twoColumns
        x: root.leftWidth
        width: 1
        height: parent.height
        color: Tokens.alpha(Tokens.border, 0.5)
    }

    Flickable {
        id: rightScroll
        objectName: "helpRight"
        visible: root.twoColumns
        x: root.leftWidth + 1
        width: root.width - root.leftWidth - 1
        height: parent.height
        clip: true
        contentWidth: width
        contentHeight: rightColumn.implicitHeight + 2 * root.margin
        boundsBehavior: Flickable.DragAndOvershootBounds

        Item {
            id: wideHolder
            x: root.margin
            y: root.margin
            width: rightScroll.width - 2 * root.margin
        }
    }

    Column {
        id: rightColumn
        objectName: "helpChannels"
        parent: root.twoColumns ? wideHolder : phoneHolder
        width: parent ? parent.width : 0
        spacing: root.gap

        HelpSectionTitle { text: "联系我们" }
        Grid {
            id: channels
            width: parent.width
            columns: 2
            spacing: root.gap
            readonly property real cellWidth: (width - spacing) / 2
            HelpTile {
                objectName: "xiaohongshuTile"
                width: channels.cellWidth
                restHeight: channels.cellWidth / 1.6
                height: implicitHeight
                icon: "favorite"
                heading: "小红书"
                subtitle: "官方动态"
                tone: HelpStyle.xiaohongshu
                onTapped: root.controller.openXiaohongshu()
            }
            HelpTile {
                objectName: "douyinTile"
                width: channels.cellWidth
                restHeight: channels.cellWidth / 1.6
                height: implicitHeight
                icon: "music_note"
                heading: "抖音"
                subtitle: "视频教程"
                tone: HelpStyle.douyin(Tokens.dark)
                onTapped: root.controller.openDouyin()
            }
            HelpTile {
                objectName: "qqTile"
                width: channels.cellWidth
                restHeight: channels.cellWidth / 1.6
                height: implicitHeight
                icon: "group"
                heading: "QQ群"
                subtitle: "交流学习"
                tone: HelpStyle.qqGroup
                onTapped: root.controller.openQQGroup()
            }
            HelpTile {
                objectName: "mailTile"
                width: channels.cellWidth
                restHeight: channels.cellWidth / 1.6
                height: implicitHeight
                icon: "mail"
                heading: "邮件支持"
                subtitle: root.controller.supportEmail
                tone: HelpStyle.mail
                onTapped: root._launchSupportEmail()
            }
        }
        EbbinghausAlgorithmWidget {
            width: parent.width
        }
    }
}
