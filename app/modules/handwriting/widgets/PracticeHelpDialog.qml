pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Handwriting

// How the tracing canvas is used.
Popup {
    id: root

    objectName: "practiceHelpDialog"
    parent: Overlay.overlay
    modal: true
    dim: true
    // Takes the keyboard focus as it opens, so that Escape (going back) closes the dialog, not the page.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 2 * Tokens.spacingXLarge)
    padding: Tokens.spacingXXLarge
    height: popupColumn.implicitHeight + root.topPadding + root.bottomPadding
    background: Rectangle {
        radius: Tokens.radiusXXLarge + Tokens.radiusTiny
        color: HandwritingStyle.dialog(Tokens.dark)
    }

    ColumnLayout {
        id: popupColumn
        width: root.availableWidth
        // The rows carry their own padding, 8 above and 8 below.
        spacing: 0
        Text {
            Layout.bottomMargin: Tokens.spacingSmall
            text: "临摹指南"
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        LayoutRepeater {
            model: [{icon: "gesture", text: "根据上方文字样式进行临摹"}, {icon: "brush", text: "使用画笔工具调节粗细与颜色"},
                    {icon: "history", text: "支持多级撤销与重做"}, {icon: "share", text: "完成后分享您的书法作品"}]
            delegate: RowLayout {
                id: helpRow
                required property var modelData
                Layout.fillWidth: true
                Layout.topMargin: Tokens.spacingSmall
                Layout.bottomMargin: Tokens.spacingSmall
                spacing: Tokens.spacingMedium
                AppIcon { name: helpRow.modelData.icon; size: Tokens.iconSizeMedium; color: Tokens.primary }
                Text {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    text: helpRow.modelData.text
                    wrapMode: Text.Wrap
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                }
            }
        }
        Rectangle {
            objectName: "startCreating"
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: Tokens.spacingMedium
            implicitWidth: startText.implicitWidth + 2 * Tokens.spacingXLarge
            implicitHeight: Tokens.controlSize
            radius: Tokens.radiusMedium
            color: Tokens.primary
            Text {
                id: startText
                anchors.centerIn: parent
                text: "开始创作"
                color: "white"
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.close()
            }
        }
    }
}
