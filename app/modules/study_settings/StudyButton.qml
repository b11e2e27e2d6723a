import QtQuick
import Zorkamo.Widgets

// A kit button of the settings pages with an optional icon of the icon font before its label;
// `ink` colours both (white on a filled button, the tone otherwise).
KitButton {
    id: root

    property string iconName: ""
    property color ink: root.kind === "filled" ? "white" : root.tone

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: Tokens.spacingTiny
            AppIcon {
                id: icon
                objectName: "studyButtonIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.iconName.length > 0
                name: root.iconName.length > 0 ? root.iconName : "circle"
                size: root.font.pixelSize + 2
                color: root.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, row.parent.width - (icon.visible ? icon.width + row.spacing : 0))
                text: root.text
                textFormat: Text.PlainText
                font: root.font
                color: root.ink
                elide: Text.ElideRight
            }
        }
    }
}
