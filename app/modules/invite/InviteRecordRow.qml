import QtQuick
import Zorkamo.Widgets
import Zorkamo.Invite

// One friend who registered with the code: the display name's first letter in a rounded square,
// the name on one line and the time of the registration as the server wrote it.
Rectangle {
    id: row

    required property string name
    required property string initial
    required property string time
    required property int index

    objectName: "record" + row.index
    height: rowContent.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusLarge
    color: InviteStyle.cardSurface(Tokens.dark)

    Row {
        id: rowContent
        x: Tokens.spacingLarge
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 2 * Tokens.spacingLarge
        spacing: Tokens.spacingMedium
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.primary, 0.12)
            Text {
                objectName: "recordInitial"
                anchors.centerIn: parent
                text: row.initial
                textFormat: Text.PlainText
                color: Tokens.primary
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.Bold
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: rowContent.width - 40 - rowContent.spacing
            spacing: Tokens.spacingTiny
            Text {
                objectName: "recordName"
                width: parent.width
                text: row.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                // A long name or address gives back a large text size's enlargement before it is cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Tokens.fontSizeSmall
                color: InviteStyle.cardText(Tokens.dark)
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "recordTime"
                text: row.time
                textFormat: Text.PlainText
                color: Tokens.secondaryText
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
            }
        }
    }
}
