import QtQuick
import Zorkamo.Widgets

// A kit button of the settings pages with an optional icon of the icon font before its label;
// `ink` colours both (white on a filled button, the tone otherwise).
KitButton {
    id: root

    property string iconName: ""
    property color ink: root.kind === "filled" ? "white" : root.tone

    readonly property real iconSize: root.font.pixelSize + 2

    // No ids inside: the content item is made when the button is. Its natural size is the
    // label's (children[0].children[1]) beside the icon.
    contentItem: Item {
        implicitWidth: (root.iconName.length > 0 ? root.iconSize + Tokens.spacingTiny : 0) + children[0].children[1].implicitWidth
        implicitHeight: Math.max(root.iconSize, children[0].children[1].implicitHeight)
        Row {
            anchors.centerIn: parent
            spacing: Tokens.spacingTiny
            AppIcon {
                objectName: "studyButtonIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.iconName.length > 0
                name: root.iconName.length > 0 ? root.iconName : "circle"
                size: root.iconSize
                color: root.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, parent.parent.width - x))
                text: root.text
                textFormat: Text.PlainText
                font: root.font
                color: root.ink
                elide: Text.ElideRight
            }
        }
    }
}
