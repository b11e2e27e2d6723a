import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// A choice of the word-book forms, drawn like their fields.
ComboBox {
    id: root

    implicitHeight: 44
    font.pixelSize: Tokens.fontSizeBody
    font.family: Tokens.fontFamily
    contentItem: Text {
        leftPadding: 14
        text: root.displayText
        font: root.font
        color: Tokens.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: Tokens.radiusMedium
        color: Tokens.card
        border.width: root.activeFocus ? 1.5 : 1
        border.color: root.activeFocus ? Tokens.primary : Tokens.border
    }
}
