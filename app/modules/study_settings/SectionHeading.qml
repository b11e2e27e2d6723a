import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// A section heading: a short bar in `barColor` and the title.
RowLayout {
    id: root

    required property string title
    property color barColor: Tokens.primary

    Layout.fillWidth: true
    Layout.topMargin: Tokens.spacingMedium
    Layout.bottomMargin: Tokens.spacingSmall
    spacing: Tokens.spacingSmall

    Rectangle {
        implicitWidth: 4
        implicitHeight: 18
        radius: Tokens.radiusTiny
        color: root.barColor
    }
    Text {
        text: root.title
        textFormat: Text.PlainText
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeMedium
        font.weight: Font.Bold
        font.family: Tokens.fontFamily
    }
}
