import QtQuick
import Zorkamo.Widgets

// A kit button of the settings pages with an optional icon of the icon font before its label;
// `ink` colours both (white on a filled button, the tone otherwise).
KitButton {
    id: root

    property string iconName: ""
    property color ink: root.kind === "filled" ? "white" : root.tone

    // No ids inside: the content item is made when the button is.
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: Tokens.spacingTiny
            AppIcon {
                objectName: "studyButtonIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.iconName.length > 0
                name: root.iconName.length > 0 ? root.iconName : "circle"
                size: root.font.pixelSize + 2
                color: root.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.parent.width - (root.iconName.length > 0 ? x : 0))
                text: root.text
                textFormat: Text.PlainText
                font: root.font
                color: root.ink
                elide: Text.ElideRight
            }
        }
    }
}
