import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.TextCheck

// One error: a badge by its type with its position, the wrong text struck through beside its
// correction, and the explanation.
ColumnLayout {
    id: root

    required property var error
    readonly property color tone: TextCheckPageRules.errorTypeColor(root.error.errorType)

    spacing: Tokens.spacingSmall

    RowLayout {
        Layout.fillWidth: true
        Rectangle {
            objectName: "errorBadge"
            implicitWidth: badgeRow.implicitWidth + 2 * Tokens.spacingSmall
            implicitHeight: badgeRow.implicitHeight + Tokens.spacingTiny * 2
            radius: Tokens.radiusSmall
            color: Tokens.alpha(root.tone, 0.12)
            Row {
                id: badgeRow
                anchors.centerIn: parent
                spacing: Tokens.spacingTiny
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: TextCheckPageRules.errorTypeIcon(root.error.errorType)
                    color: root.tone
                    size: Tokens.fontSizeSmall
                }
                Text {
                    objectName: "errorTypeLabel"
                    text: TextCheckPageRules.errorTypeLabel(root.error.errorType)
                    color: root.tone
                    font.pixelSize: Tokens.fontSizeSmall
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                }
            }
        }
        Item { Layout.fillWidth: true }
        Text {
            text: "位置: " + root.error.position
            color: Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeCaption
            font.family: Tokens.fontFamily
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: pair.implicitHeight + 2 * Tokens.spacingSmall
        radius: Tokens.radiusSmall
        color: Tokens.alpha(Tokens.secondaryText, 0.06)
        ColumnLayout {
            id: pair
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: Tokens.spacingSmall
            spacing: Tokens.spacingTiny
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "close"
                    size: Tokens.fontSizeBody + 4
                    color: TextCheckPageRules.wrong
                }
                Text {
                    Layout.fillWidth: true
                    objectName: "errorText"
                    text: root.error.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: TextCheckPageRules.wrong
                    font.strikeout: true
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.russianFontFamily
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "check"
                    size: Tokens.fontSizeBody + 4
                    color: TextCheckPageRules.right
                }
                Text {
                    Layout.fillWidth: true
                    objectName: "correctionText"
                    text: root.error.correction
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: TextCheckPageRules.right
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.russianFontFamily
                }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Tokens.spacingTiny
        AppIcon {
            Layout.alignment: Qt.AlignTop
            name: "info_outline"
            size: Tokens.fontSizeSmall + 4
            color: Tokens.secondaryText
        }
        Text {
            Layout.fillWidth: true
            objectName: "descriptionText"
            text: root.error.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
        }
    }
}
