import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// A card's title row: the icon in a small tinted box, the title filling the row, and an optional
// view at the end (`trailing`).
RowLayout {
    id: root

    required property string icon
    required property string title
    property color iconColor: Tokens.primary
    property alias trailing: trailingSlot.data

    spacing: Tokens.spacingMedium

    Rectangle {
        implicitWidth: 28
        implicitHeight: 28
        radius: Tokens.radiusSmall
        color: Tokens.alpha(root.iconColor, 0.12)
        AppIcon {
            anchors.centerIn: parent
            name: root.icon
            color: root.iconColor
            size: 16
        }
    }
    Text {
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Tokens.text
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeBody
        font.bold: true
        font.letterSpacing: 0.3
    }
    Item {
        id: trailingSlot
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
}
