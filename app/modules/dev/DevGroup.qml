import QtQuick
import Zorkamo.Widgets
import Zorkamo.Dev

// A tinted box of the developer page with its bold title.
Rectangle {
    id: root

    required property string heading
    default property alias content: column.data

    width: parent ? parent.width : 0
    height: column.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusLarge
    color: DevStyle.groupBox(Tokens.dark)

    Column {
        id: column
        x: Tokens.spacingLarge
        y: Tokens.spacingLarge
        width: root.width - 2 * Tokens.spacingLarge
        spacing: Tokens.spacingMedium
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: root.heading
            textFormat: Text.PlainText
            color: Tokens.text
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeMedium
            font.weight: Font.Bold
        }
    }
}
