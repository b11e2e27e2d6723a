pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Home

// "最新公告": a header with "查看全部" and a card of at most four rows, title over summary, each
// opening its announcement. Its page shows it only when there are announcements.
ColumnLayout {
    id: root

    required property FeedsController controller
    readonly property var rows: root.controller.announcements

    spacing: Tokens.spacingMedium

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: "最新公告"
            textFormat: Text.PlainText
            color: Tokens.text
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.Bold
        }
        Item {
            objectName: "seeAllAnnouncements"
            implicitWidth: seeAll.implicitWidth
            implicitHeight: seeAll.implicitHeight
            Row {
                id: seeAll
                spacing: 2
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "查看全部"
                    textFormat: Text.PlainText
                    color: Tokens.primary
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    font.weight: Font.DemiBold
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow_forward_ios"
                    size: Tokens.fontSizeCaption
                    color: Tokens.primary
                }
            }
            MouseArea {
                anchors.fill: parent
                anchors.margins: -Tokens.spacingSmall
                onClicked: root.controller.openAnnouncements()
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: list.implicitHeight
        radius: Tokens.radiusXLarge
        color: Tokens.dark ? Tokens.alpha("white", 0.06) : Tokens.alpha("white", 0.85)
        border.width: Tokens.borderWidth
        border.color: Tokens.dark ? Tokens.alpha("white", 0.08) : Tokens.alpha("white", 0.9)

        Column {
            id: list
            width: parent.width
            Repeater {
                model: root.rows
                delegate: Item {
                    id: row
                    required property var announcementId
                    required property string title
                    required property string summary
                    required property int index
                    objectName: "feedsAnnouncement" + row.index
                    width: list.width
                    height: texts.implicitHeight + 2 * Tokens.spacingLarge

                    Rectangle {
                        visible: row.index > 0
                        anchors.top: parent.top
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: Tokens.spacingLarge
                        anchors.rightMargin: Tokens.spacingLarge
                        height: 1
                        color: Tokens.border
                    }
                    Column {
                        id: texts
                        anchors.left: parent.left
                        anchors.right: chevron.left
                        anchors.leftMargin: Tokens.spacingLarge
                        anchors.rightMargin: Tokens.spacingSmall
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Tokens.spacingTiny
                        Text {
                            width: parent.width
                            text: row.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: Tokens.text
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                            font.weight: Font.DemiBold
                        }
                        Text {
                            width: parent.width
                            text: row.summary
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: Tokens.secondaryText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                        }
                    }
                    AppIcon {
                        id: chevron
                        anchors.right: parent.right
                        anchors.rightMargin: Tokens.spacingLarge
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron_right"
                        size: Tokens.iconSizeMedium
                        color: Tokens.secondaryText
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.controller.openAnnouncement(row.announcementId)
                    }
                }
            }
        }
    }
}
