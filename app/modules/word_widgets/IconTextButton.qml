import QtQuick
import Zorkamo.Widgets

// A kit button whose text follows an icon of the icon font, both in the button's text colour.
KitButton {
    id: root

    required property string iconName

    readonly property color contentColor: root.kind === "filled" ? "white" : root.tone

    // No ids inside: the control makes its content item late.
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: Tokens.spacingSmall
            AppIcon {
                objectName: "buttonIcon"
                anchors.verticalCenter: parent.verticalCenter
                name: root.iconName
                size: 18
                color: root.contentColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                textFormat: Text.PlainText
                font: root.font
                color: root.contentColor
            }
        }
    }
}
