import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordGames

// A statistic of a small game in the app bar: an icon and a figure, no label. On a phone the icon
// stands over the figure, so that four chips leave the game's title its room in the bar whatever
// the figures grow to.
Rectangle {
    id: root

    required property string icon
    required property string value
    readonly property bool compact: !Screens.isLargeScreen

    implicitWidth: layout.implicitWidth + 2 * (root.compact ? Tokens.spacingTiny + 2 : Tokens.spacingSmall)
    implicitHeight: layout.implicitHeight + 2 * (root.compact ? 2 : Tokens.spacingTiny)
    radius: root.compact ? Tokens.radiusSmall : Tokens.radiusPill
    color: Tokens.alpha(Tokens.primary, 0.12)
    GridLayout {
        id: layout
        anchors.centerIn: parent
        flow: root.compact ? GridLayout.TopToBottom : GridLayout.LeftToRight
        rows: root.compact ? 2 : 1
        columns: root.compact ? 1 : 2
        rowSpacing: 0
        columnSpacing: Tokens.spacingTiny
        GameIcon {
            Layout.alignment: Qt.AlignHCenter
            name: root.icon
            size: root.compact ? Tokens.fontSizeCaption + 2 : Tokens.iconSizeSmall
            color: Tokens.primary
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: root.value
            font.family: Tokens.fontFamily
            font.pixelSize: root.compact ? Tokens.fontSizeCaption : Tokens.fontSizeSmall
            font.bold: true
            color: Tokens.primary
        }
    }
}
