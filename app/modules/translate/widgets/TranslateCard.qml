import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// The frame of the translation cards: a rounded card in the theme's colours around a column.
Rectangle {
    id: root

    default property alias content: column.data

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusXLarge
    color: Tokens.card
    border.width: Tokens.borderWidth
    border.color: Tokens.border

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingMedium
    }
}
