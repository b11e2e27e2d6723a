pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// "招募代理": three benefits and two buttons; "立即申请" closes it and opens customer service.
// A tap outside closes it.
Popup {
    id: root
    objectName: "agentRecruitmentDialog"

    signal apply()

    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, (parent ? parent.width : 360) - 2 * Tokens.spacingXXLarge)
    padding: Tokens.spacingXLarge
    // No taller than the window, the buttons always in sight.
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 2 * Tokens.spacingLarge)
    // Each opening shows from the head.
    onAboutToShow: body.contentY = 0

    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: Tokens.card
    }

    // qmllint disable deferred-property-id
    contentItem: ColumnLayout {
        spacing: Tokens.spacingLarge
        // The head and the benefits scroll above the buttons when the window is too short for them.
        Flickable {
            id: body
            objectName: "agentBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: bodyColumn.implicitHeight
            contentWidth: width
            contentHeight: bodyColumn.implicitHeight
            interactive: body.contentHeight > body.height + 0.5
            boundsBehavior: Flickable.StopAtBounds
            clip: body.interactive

            ColumnLayout {
                id: bodyColumn
                width: body.width
                spacing: Tokens.spacingLarge
                RowLayout {
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 44
                        radius: Tokens.radiusMedium
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Tokens.tone("red") }
                            GradientStop { position: 1; color: Tokens.tone("orange") }
                        }
                        AppIcon {
                            anchors.centerIn: parent
                            name: "business_center"
                            size: Tokens.fontSizeTitle
                            color: "white"
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Tokens.spacingTiny
                        Text {
                            text: "招募代理"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeTitle
                            font.bold: true
                            color: Tokens.text
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "一起推广Zorkamo，赚取丰厚收益"
                            wrapMode: Text.Wrap
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            color: Tokens.secondaryText
                        }
                    }
                }
                LayoutRepeater {
                    model: [
                        {icon: "attach_money", title: "丰厚收益", text: "代理推广可获得高额佣金，多劳多得"},
                        {icon: "trending_up", title: "低门槛加入", text: "推广即可开始赚钱"},
                        {icon: "support_agent", title: "专业支持", text: "提供完整的推广素材和培训支持以及售后支持"}
                    ]
                    delegate: RowLayout {
                        id: item
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: Tokens.spacingMedium
                        // The benefit's icon on its tinted tile.
                        Rectangle {
                            Layout.preferredWidth: 36
                            Layout.preferredHeight: 36
                            Layout.alignment: Qt.AlignTop
                            radius: Tokens.radiusMedium
                            color: Tokens.alpha(Tokens.primary, 0.12)
                            AppIcon {
                                anchors.centerIn: parent
                                name: item.modelData.icon
                                size: Tokens.fontSizeTitle
                                color: Tokens.primary
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Text {
                                textFormat: Text.PlainText
                                text: item.modelData.title
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                font.bold: true
                                color: Tokens.text
                            }
                            Text {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: item.modelData.text
                                wrapMode: Text.Wrap
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeSmall
                                color: Tokens.secondaryText
                            }
                        }
                    }
                }
            }
        }
        // The two buttons share the row 1 : 2; neither is made narrower than its label (on a phone,
        // and more so at a large text size, a third of the row is too little for 稍后了解). Where
        // the two labels do not fit side by side at all (a 320 px phone at the largest text size)
        // 立即申请 goes under 稍后了解, each as wide as the dialog, instead of pushing the dialog's
        // column past its side.
        GridLayout {
            id: actions
            readonly property bool sideBySide: later.implicitWidth + actions.columnSpacing + applyButton.implicitWidth <= root.availableWidth
            Layout.fillWidth: true
            columns: actions.sideBySide ? 2 : 1
            columnSpacing: Tokens.spacingMedium
            rowSpacing: Tokens.spacingSmall
            KitButton {
                id: later
                Layout.fillWidth: true
                Layout.preferredWidth: actions.sideBySide ? (root.availableWidth - actions.columnSpacing) / 3 : root.availableWidth
                Layout.minimumWidth: actions.sideBySide ? implicitWidth : 0
                objectName: "agentLater"
                kind: "text"
                text: "稍后了解"
                onClicked: root.close()
            }
            KitButton {
                id: applyButton
                objectName: "agentApply"
                Layout.fillWidth: true
                Layout.preferredWidth: actions.sideBySide ? (root.availableWidth - actions.columnSpacing) * 2 / 3 : root.availableWidth
                Layout.minimumWidth: actions.sideBySide ? implicitWidth : 0
                text: "立即申请"
                onClicked: {
                    root.close()
                    root.apply()
                }
            }
        }
    }
}
