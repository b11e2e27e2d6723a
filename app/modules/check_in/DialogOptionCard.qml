import QtQuick
import Zorkamo.Widgets
import Zorkamo.CheckIn

// A choice of the check-in dialogs: a rounded bordered card, tappable all over, with the icon on a
// round badge in its colour, the title in bold over the grey subtitle, and a forward arrow.
Rectangle {
    id: root

    required property string title
    required property string subtitle
    property string icon: "info"
    property color tone: Tokens.primary

    signal tapped()

    width: parent ? parent.width : 0
    // Taller when a narrow window breaks the title or the subtitle over more lines.
    height: Math.max(64, texts.implicitHeight + 2 * Tokens.spacingMedium)
    radius: Tokens.radiusMedium
    color: "transparent"
    border.width: 1
    border.color: Tokens.alpha(root.tone, 0.4)

    Rectangle {
        id: badge
        x: Tokens.spacingMedium
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: width / 2
        color: Tokens.alpha(root.tone, 0.1)
        AppIcon {
            anchors.centerIn: parent
            name: CheckInStyle.icon(root.icon)
            size: Tokens.iconSizeMedium
            color: root.tone
        }
    }
    Column {
        id: texts
        anchors.left: badge.right
        anchors.leftMargin: Tokens.spacingMedium
        anchors.right: arrow.left
        anchors.rightMargin: Tokens.spacingSmall
        anchors.verticalCenter: parent.verticalCenter
        spacing: Tokens.spacingTiny
        Text {
            width: parent.width
            text: root.title
            wrapMode: Text.Wrap
            font.pixelSize: CheckInStyle.targetTextSize
            font.bold: true
            font.family: Tokens.fontFamily
            color: CheckInStyle.heading(Tokens.dark)
        }
        Text {
            width: parent.width
            text: root.subtitle
            wrapMode: Text.Wrap
            font.pixelSize: CheckInStyle.labelSize
            font.family: Tokens.fontFamily
            color: CheckInStyle.faint(Tokens.dark)
        }
    }
    AppIcon {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: Tokens.spacingMedium
        anchors.verticalCenter: parent.verticalCenter
        name: "arrow_forward"
        size: Tokens.iconSizeMedium
        color: CheckInStyle.faint(Tokens.dark)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
