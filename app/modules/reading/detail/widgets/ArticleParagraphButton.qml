import QtQuick
import Zorkamo.Widgets
import Zorkamo.Reading

// One button of a paragraph card: an icon over a one-line label; grey when inactive, tinted when
// active.
Rectangle {
    id: root

    required property string icon
    required property string label
    property bool active: false
    property color activeTint: ReadingDetailStyle.activeRed()
    readonly property color tint: root.active ? root.activeTint : Tokens.secondaryText
    signal clicked()

    implicitHeight: column.implicitHeight + Tokens.spacingMedium
    radius: ReadingDetailStyle.tileRadius()
    color: area.pressed ? Tokens.alpha(root.tint, 0.2) : Tokens.alpha(root.tint, root.active ? 0.12 : 0.06)

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - Tokens.spacingSmall
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.icon
            font.family: ReadingDetailStyle.iconFamily()
            font.pixelSize: Tokens.iconSizeSmall
            color: root.tint
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.label
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            font.weight: root.active ? Font.Bold : Font.DemiBold
            color: root.tint
        }
    }
    MouseArea {
        id: area
        objectName: "paragraphButton_" + root.label
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
