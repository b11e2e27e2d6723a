import QtQuick
import Zorkamo.Widgets
import Zorkamo.HelpFeedback

// An action or channel card: an icon on a tint of its colour, a title and a one-line subtitle.
Rectangle {
    id: root

    required property string icon
    required property string heading
    required property string subtitle
    required property color tone

    signal tapped()

    radius: Tokens.radiusLarge
    color: Tokens.card
    border.color: Tokens.alpha(Tokens.border, 0.5)
    border.width: Tokens.borderWidth

    Row {
        anchors.fill: parent
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingMedium
        Rectangle {
            id: iconBox
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: Tokens.radiusMedium
            color: Tokens.alpha(root.tone, 0.12)
            Text {
                anchors.centerIn: parent
                text: root.icon
                textFormat: Text.PlainText
                color: root.tone
                font.pixelSize: Tokens.fontSizeTitle
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - iconBox.width - parent.spacing
            spacing: Tokens.spacingTiny
            Text {
                width: parent.width
                text: root.heading
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
                font.weight: Font.Bold
            }
            Text {
                width: parent.width
                text: root.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                // A line a little too long (the mailbox address) is set smaller rather than cut;
                // only what is still too long at the smallest size gets the ellipsis.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Tokens.fontSizeTiny
                color: Tokens.secondaryText
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
