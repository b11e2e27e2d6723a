import QtQuick
import Zorkamo.Widgets
import Zorkamo.CheckIn

// One labelled value in a rounded box: the icon in a tinted square, the label, and the value in
// bold at the end; a highlighted row has a border in its colour.
Rectangle {
    id: root

    required property string label
    required property string value
    property string icon: "info"
    property color tone: Tokens.primary
    property bool highlighted: false

    width: parent ? parent.width : 0
    height: 48
    radius: Tokens.radiusMedium
    color: CheckInStyle.infoRow(Tokens.dark)
    border.width: root.highlighted ? 1 : 0
    border.color: Tokens.alpha(root.tone, 0.3)

    Rectangle {
        id: badge
        x: Tokens.spacingMedium
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        radius: Tokens.radiusSmall
        color: Tokens.alpha(root.tone, 0.1)
        AppIcon {
            anchors.centerIn: parent
            name: CheckInStyle.icon(root.icon)
            size: CheckInStyle.targetTextSize
            color: root.tone
        }
    }
    Text {
        anchors.left: badge.right
        anchors.leftMargin: Tokens.spacingMedium
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font.pixelSize: CheckInStyle.labelSize
        font.family: Tokens.fontFamily
        color: CheckInStyle.faint(Tokens.dark)
    }
    Text {
        objectName: "infoValue"
        anchors.right: parent.right
        anchors.rightMargin: Tokens.spacingMedium
        anchors.verticalCenter: parent.verticalCenter
        text: root.value
        font.pixelSize: CheckInStyle.targetTextSize
        font.bold: true
        font.family: Tokens.fontFamily
        color: CheckInStyle.heading(Tokens.dark)
    }
}
