pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// The shelf's help sheet ("电子书阅读说明"): 85 % of the window high, three sections of items
// (EpubReaderHelpBottomSheet::sections) and "我知道了". Text only: nothing here opens a site.
Popup {
    id: sheet

    property var sections: []

    parent: Overlay.overlay
    modal: true
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Each opening is a new sheet: it starts at the top, not where the last one was scrolled.
    onAboutToShow: helpBody.contentY = helpBody.originY
    width: parent ? parent.width : 0
    height: (parent ? parent.height : 0) * 0.85
    x: 0
    y: (parent ? parent.height : 0) - sheet.height + grip.offset
    padding: Tokens.spacingLarge
    Overlay.modal: Rectangle { color: Tokens.alpha("black", 0.6) }
    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: Tokens.card
        // Rounded at the top only: the sheet stands on the window's bottom edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    ColumnLayout {
        objectName: "helpSheet"
        anchors.fill: parent
        spacing: Tokens.spacingMedium

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: Tokens.actionButtonSize
            height: Tokens.spacingTiny
            radius: Tokens.radiusPill
            color: Tokens.border
        }
        Row {
            id: header
            spacing: Tokens.spacingSmall
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "menu_book"
                size: Tokens.iconSizeMedium
                color: Tokens.primary
            }
            Text {
                objectName: "helpTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: "电子书阅读说明"
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
        }

        Flickable {
            id: helpBody
            objectName: "helpBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: parent.width
                spacing: Tokens.spacingMedium
                Repeater {
                    model: sheet.sections
                    delegate: Rectangle {
                        id: section
                        required property var modelData
                        width: column.width
                        height: sectionColumn.implicitHeight + Tokens.spacingMedium * 2
                        radius: Tokens.radiusMedium
                        color: Tokens.alpha(Tokens.primary, 0.05)
                        border.color: Tokens.border
                        Column {
                            id: sectionColumn
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingMedium
                            spacing: Tokens.spacingSmall
                            Row {
                                spacing: Tokens.spacingSmall
                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: section.modelData.icon
                                    size: Tokens.fontSizeMedium + 4
                                    color: Tokens.primary
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    text: section.modelData.title
                                    color: Tokens.primary
                                    font.pixelSize: Tokens.fontSizeMedium
                                    font.weight: Font.Bold
                                    font.family: Tokens.fontFamily
                                }
                            }
                            Repeater {
                                model: section.modelData.items
                                delegate: Column {
                                    id: helpItem
                                    required property var modelData
                                    width: sectionColumn.width
                                    spacing: Tokens.spacingTiny
                                    Text {
                                        width: parent.width
                                        textFormat: Text.PlainText
                                        text: helpItem.modelData.title
                                        color: Tokens.text
                                        font.pixelSize: Tokens.fontSizeBody
                                        font.weight: Font.DemiBold
                                        font.family: Tokens.fontFamily
                                        wrapMode: Text.Wrap
                                    }
                                    Text {
                                        width: parent.width
                                        textFormat: Text.PlainText
                                        text: helpItem.modelData.text
                                        color: Tokens.secondaryText
                                        font.pixelSize: Tokens.fontSizeSmall
                                        font.family: Tokens.fontFamily
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        KitButton {
            objectName: "helpClose"
            Layout.fillWidth: true
            text: "我知道了"
            onClicked: sheet.close()
        }
    }

    // A drag down anywhere on the sheet, its buttons included, takes the sheet away.
    EpubSheetGrip {
        id: grip
        objectName: "helpGrip"
        margin: sheet.padding
        sheet: sheet
        width: parent.width
        height: parent.height
    }
}
