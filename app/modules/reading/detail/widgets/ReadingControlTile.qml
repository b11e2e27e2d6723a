import QtQuick
import Zorkamo.Widgets
import Zorkamo.Reading

// A dimmed control of the read-aloud panel: an icon in a rounded square, with a caption below in
// the compact panel; a tap on the icon or the caption triggers it.
Item {
    id: root

    required property string icon
    property string caption: ""
    property real tileSize: Tokens.actionButtonSize
    signal clicked()

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        spacing: Tokens.spacingTiny
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.tileSize
            height: root.tileSize
            radius: ReadingDetailStyle.tileRadius()
            color: area.pressed ? Tokens.alpha(Tokens.secondaryText, 0.2) : Tokens.alpha(Tokens.secondaryText, 0.08)
            Text {
                anchors.centerIn: parent
                text: root.icon
                font.family: ReadingDetailStyle.iconFamily()
                font.pixelSize: Tokens.iconSizeMedium
                color: Tokens.alpha(Tokens.text, 0.7)
            }
        }
        Text {
            visible: root.caption.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.caption
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeCaption
            color: Tokens.secondaryText
        }
    }
    MouseArea {
        id: area
        objectName: "controlTile_" + root.icon
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
