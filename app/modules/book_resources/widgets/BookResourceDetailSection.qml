pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets

// The detail page's "详细信息" box: the description (only when there is one, shown whole), the
// file type and the upload date.
Rectangle {
    id: root

    required property var view

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingXLarge
    radius: Tokens.radiusXLarge
    color: Tokens.card
    border.color: Tokens.border

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Tokens.spacingXLarge
        spacing: Tokens.spacingLarge

        IconLabel {
            objectName: "detailHeading"
            icon: "info_outline"
            label: "详细信息"
            color: Tokens.text
            pixelSize: Tokens.fontSizeMedium
            weight: Font.Bold
        }
        Repeater {
            model: root.view.description !== "" ? 1 : 0
            DetailRow {
                objectName: "descriptionRow"
                icon: "description"
                label: "简介"
                value: root.view.description
                oneLine: false
            }
        }
        DetailRow {
            objectName: "fileTypeRow"
            icon: "insert_drive_file"
            label: "文件类型"
            value: root.view.fileType
        }
        DetailRow {
            objectName: "createdAtRow"
            icon: "schedule"
            label: "上传时间"
            value: root.view.createdAt
        }
    }

    component DetailRow: Row {
        id: detailRow
        property string icon
        property string label
        property string value
        property bool oneLine: true
        width: column.width
        spacing: Tokens.spacingMedium
        Rectangle {
            width: Tokens.controlSize
            height: Tokens.controlSize
            radius: Tokens.radiusSmall
            color: Tokens.alpha(Tokens.secondaryText, 0.12)
            AppIcon {
                anchors.centerIn: parent
                name: detailRow.icon
                size: Tokens.iconSizeSmall
                color: Tokens.secondaryText
            }
        }
        Column {
            width: detailRow.width - Tokens.controlSize - detailRow.spacing
            spacing: Tokens.spacingTiny
            Text {
                text: detailRow.label
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeCaption
                font.family: Tokens.fontFamily
            }
            Text {
                objectName: "value"
                width: parent.width
                text: detailRow.value
                textFormat: Text.PlainText
                wrapMode: detailRow.oneLine ? Text.NoWrap : Text.Wrap
                elide: detailRow.oneLine ? Text.ElideRight : Text.ElideNone
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.DemiBold
                font.family: Tokens.fontFamily
            }
        }
    }
}
