import QtQuick
import Zorkamo.Widgets

// A pill button of the developer page; `half` makes it one of a pair in a row. With `iconName`
// an icon stands before the label, and `busy` puts a small ring in the icon's place; `outlined`
// draws it as a border with a label in the primary colour.
CustomBtnWidget {
    id: root
    property bool half: false
    property string iconName: ""
    property bool busy: false
    // An outlined button: no fill, a border and a label in the primary colour.
    property bool outlined: false
    readonly property color tone: root.outlined ? Tokens.primary : "black"
    // One to a row: the kit's 343 wide, centred (narrower where the row is); two: half the row each.
    width: root.half ? (parent ? (parent.width - Tokens.spacingMedium) / 2 : 0) : (parent ? Math.min(343, parent.width) : implicitWidth)
    x: root.half || !parent ? 0 : (parent.width - width) / 2
    // The two of a pair stand as tall as the taller one, whose label may wrap.
    height: {
        let tallest = root.implicitHeight
        if (root.half && root.parent) {
            for (let i = 0; i < root.parent.children.length; ++i)
                tallest = Math.max(tallest, root.parent.children[i].implicitHeight)
        }
        return tallest
    }
    implicitWidth: 120

    background: Rectangle {
        objectName: "pillBackground"
        radius: Tokens.radiusPill
        color: root.outlined ? "transparent" : root.color
        border.width: root.outlined ? Tokens.borderWidth : 0
        border.color: Tokens.primary
    }

    // No ids inside: the content item is made when the button is. A label longer than the pill
    // wraps inside its rounding, and the pill grows with it.
    contentItem: Item {
        implicitWidth: children[0].implicitWidth + 2 * Tokens.spacingSmall
        implicitHeight: children[0].implicitHeight + 2 * Tokens.spacingSmall
        Row {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * Tokens.spacingSmall)
            spacing: Tokens.spacingSmall
            Item {
                visible: root.iconName.length > 0 || root.busy
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter
                AppIcon {
                    objectName: "devButtonIcon"
                    anchors.centerIn: parent
                    visible: !root.busy && root.iconName.length > 0
                    name: root.iconName.length > 0 ? root.iconName : "circle"
                    size: 20
                    color: root.tone
                }
                ProgressRing {
                    anchors.centerIn: parent
                    visible: root.busy
                    width: 16
                    height: 16
                    strokeWidth: 2
                    color: root.tone
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.parent.width - 2 * Tokens.spacingSmall - (x > 0 ? x : 0))
                text: root.label
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Tokens.fontSizeMedium
                font.family: Tokens.fontFamily
                color: root.tone
            }
        }
    }
}
