import QtQuick
import Zorkamo.Widgets
import Zorkamo.CheckIn

// One labelled value in a rounded box: the icon in a tinted square, the label, and the value in
// bold at the end; a highlighted row has a border in its colour. A value too long for the room
// beside the label (a narrow phone at a large text size) wraps onto a second line and the row
// grows with it.
Rectangle {
    id: root

    required property string label
    required property string value
    property string icon: "info"
    property color tone: Tokens.primary
    property bool highlighted: false

    width: parent ? parent.width : 0
    height: Math.max(48, valueText.implicitHeight + 2 * Tokens.spacingSmall)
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
        id: labelText
        anchors.left: badge.right
        anchors.leftMargin: Tokens.spacingMedium
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font.pixelSize: CheckInStyle.labelSize
        font.family: Tokens.fontFamily
        color: CheckInStyle.faint(Tokens.dark)
    }
    Text {
        id: valueText
        objectName: "infoValue"
        anchors.left: labelText.right
        anchors.leftMargin: Tokens.spacingMedium
        anchors.right: parent.right
        anchors.rightMargin: Tokens.spacingMedium
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        text: root.value
        font.pixelSize: CheckInStyle.targetTextSize
        font.bold: true
        font.family: Tokens.fontFamily
        color: CheckInStyle.heading(Tokens.dark)
    }
}
