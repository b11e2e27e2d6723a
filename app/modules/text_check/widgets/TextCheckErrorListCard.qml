pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.TextCheck

// Every error (grammar errors first) separated by thin lines, or the message that there is none.
TextCheckCard {
    id: root

    required property TextCheckController controller
    readonly property var result: root.controller.result
    readonly property var errors: root.result.allErrors ?? []

    objectName: "errorListCard"

    RowLayout {
        Layout.fillWidth: true
        visible: root.errors.length > 0
        Text {
            Layout.fillWidth: true
            text: "详细错误列表"
            // Beside the badge on a narrow phone at a large text size the heading wraps.
            wrapMode: Text.Wrap
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        Rectangle {
            implicitWidth: countText.implicitWidth + 2 * Tokens.spacingSmall
            implicitHeight: countText.implicitHeight + Tokens.spacingTiny * 2
            radius: Tokens.radiusPill
            color: TextCheckPageRules.grammar
            Text {
                id: countText
                objectName: "errorCountBadge"
                anchors.centerIn: parent
                text: root.errors.length + "处错误"
                color: "white"
                font.pixelSize: Tokens.fontSizeCaption
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
        }
    }

    LayoutRepeater {
        model: root.errors
        delegate: ColumnLayout {
            id: entry
            required property var modelData
            required property int index
            objectName: "errorItem_" + entry.index
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            Rectangle {
                visible: entry.index > 0
                Layout.fillWidth: true
                implicitHeight: Tokens.borderWidth
                color: Tokens.border
            }
            TextCheckErrorItem {
                Layout.fillWidth: true
                error: entry.modelData
            }
        }
    }

    ColumnLayout {
        objectName: "noErrors"
        visible: root.errors.length === 0
        Layout.fillWidth: true
        spacing: Tokens.spacingSmall
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "check_circle"
            color: TextCheckPageRules.right
            size: Tokens.fontSizeDisplay * 2
        }
        // Both wrap, centred, where the card is narrower than a line (a phone at a large text size).
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "太棒了！没有发现错误"
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "您的俄语文本非常标准"
            color: Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
        }
    }
}
