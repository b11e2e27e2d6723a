import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// A bottom sheet of the reader over black at 60 %: a grab handle, a title row with its icon (an
// icon-font name) and a
// close button, a divider, and the sheet's content below (at most `heightShare` of the window).
Popup {
    id: sheet

    property string title: ""
    property string icon: ""
    property real heightShare: 0.7
    default property alias content: body.data

    // The title row's close button was pressed (the sheet closes right after).
    signal closeTapped()

    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? parent.width : 0
    height: (parent ? parent.height : 0) * sheet.heightShare
    x: 0
    y: (parent ? parent.height : 0) - sheet.height
    padding: Tokens.spacingLarge
    Overlay.modal: Rectangle { color: Tokens.alpha("black", 0.6) }
    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: Tokens.card
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Tokens.spacingMedium

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: Tokens.actionButtonSize
            height: Tokens.spacingTiny
            radius: Tokens.radiusPill
            color: Tokens.border
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            AppIcon {
                objectName: sheet.objectName + "Icon"
                visible: sheet.icon.length > 0
                name: sheet.icon.length > 0 ? sheet.icon : "more_horiz"
                size: Tokens.fontSizeTitle + 4
                color: Tokens.primary
            }
            Text {
                Layout.fillWidth: true
                text: sheet.title
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
            }
            KitToolButton {
                objectName: sheet.objectName + "Close"
                iconName: "close"
                onClicked: {
                    sheet.closeTapped();
                    sheet.close();
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            height: Tokens.borderWidth
            color: Tokens.border
        }
        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
