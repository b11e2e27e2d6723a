import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordGames

// A statistic of a small game in the app bar: an icon and a figure, no label.
Rectangle {
    id: root

    required property string icon
    required property string value

    implicitWidth: row.implicitWidth + 2 * Tokens.spacingSmall
    implicitHeight: row.implicitHeight + 2 * Tokens.spacingTiny
    radius: Tokens.radiusPill
    color: Tokens.alpha(Tokens.primary, 0.12)
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: Tokens.spacingTiny
        GameIcon { name: root.icon; size: Tokens.iconSizeSmall; color: Tokens.primary }
        Text {
            text: root.value
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            font.bold: true
            color: Tokens.primary
        }
    }
}
