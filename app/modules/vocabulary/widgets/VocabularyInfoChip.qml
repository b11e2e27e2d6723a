import QtQuick
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// A small rounded tag: an icon (none when empty) and a label in one colour on a faint tint of it.
// It takes only as much width as its content.
Item {
    id: root

    required property string icon
    required property string label
    required property color color
    property bool isLarge: false

    implicitWidth: row.implicitWidth + (root.isLarge ? 2 * Tokens.spacingMedium : 2 * Tokens.spacingSmall + 2)
    implicitHeight: row.implicitHeight + (root.isLarge ? Tokens.spacingSmall + 4 : Tokens.spacingSmall)
    width: root.implicitWidth
    height: root.implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: root.isLarge ? 14 : 12
        color: Tokens.alpha(root.color, 0.1)
        border.width: 1
        border.color: Tokens.alpha(root.color, 0.3)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: root.isLarge ? 6 : 4
        VocabularyIcon {
            visible: root.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: root.icon
            size: root.isLarge ? 16 : 14
            color: root.color
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font.family: Tokens.fontFamily
            font.pixelSize: root.isLarge ? 13 : 12
            font.weight: Font.Medium
            color: root.color
        }
    }
}
