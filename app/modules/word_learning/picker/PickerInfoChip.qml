import QtQuick
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// A label in a pill with an icon in the primary colour.
Rectangle {
    id: root

    required property string icon
    required property string label

    implicitWidth: row.implicitWidth + 2 * Tokens.spacingMedium
    implicitHeight: 28
    radius: height / 2
    color: Tokens.alpha(Tokens.primary, Tokens.dark ? 0.18 : 0.08)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        VocabularyIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.icon
            size: 16
            color: Tokens.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeCaption
            font.weight: Font.Medium
            color: Tokens.text
        }
    }
}
