pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The book-shaped cover picture: a diagonal gradient of the book's colour, a dark spine on the
// right, a light strip on top and a dark one at the bottom; centred, a white icon in a small box
// and the short title below it.
Item {
    id: root

    required property color baseColor
    required property string icon
    required property string shortTitle
    property real iconBoxSize: 32
    property bool roundIconBox: false
    property real titleSize: 9
    // The short title on a small dark label instead of straight on the colour.
    property bool titleOnLabel: false

    implicitWidth: 80
    implicitHeight: 100

    Rectangle {
        x: 2
        y: 4
        width: root.width
        height: root.height
        radius: Tokens.radiusSmall
        color: Tokens.alpha(root.baseColor, 0.3)
    }
    // Top left to bottom right: full colour, 90 % at 0.6, 70 % at the end.
    // Made anew each time this item enters a window: see KitIcon.qml.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            anchors.fill: parent
            ShapeClipping {}
            ShapePath {
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: 0
                    y1: 0
                    x2: root.width
                    y2: root.height
                    GradientStop { position: 0; color: root.baseColor }
                    GradientStop { position: 0.6; color: Tokens.alpha(root.baseColor, 0.9) }
                    GradientStop { position: 1; color: Tokens.alpha(root.baseColor, 0.7) }
                }
                PathSvg { path: KitStyle.roundedRectPath(root.width, root.height, 8) }
            }
        }
    }
    // The spine and the two strips: each a slice of a cover-sized rounded rectangle, so that they
    // keep to the cover's rounded corners.
    Item {
        id: face
        anchors.fill: parent

        Item {
            anchors.right: parent.right
            width: 6
            height: parent.height
            clip: true
            Rectangle {
                anchors.right: parent.right
                width: face.width
                height: face.height
                radius: Tokens.radiusSmall
                color: Tokens.alpha("black", 0.18)
            }
        }
        Item {
            width: parent.width
            height: 4
            clip: true
            Rectangle {
                width: face.width
                height: face.height
                radius: Tokens.radiusSmall
                color: Tokens.alpha("white", 0.3)
            }
        }
        Item {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 3
            clip: true
            Rectangle {
                anchors.bottom: parent.bottom
                width: face.width
                height: face.height
                radius: Tokens.radiusSmall
                color: Tokens.alpha("black", 0.2)
            }
        }
    }
    Column {
        anchors.centerIn: parent
        width: root.width - 14
        spacing: 4
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.iconBoxSize
            height: root.iconBoxSize
            radius: root.roundIconBox ? root.iconBoxSize / 2 : 8
            color: Tokens.alpha("white", 0.22)
            VocabularyIcon {
                anchors.centerIn: parent
                name: root.icon
                size: root.iconBoxSize * 0.6
            }
        }
        Rectangle {
            id: titleLabel
            readonly property real padding: root.titleOnLabel ? 4 : 0
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !root.titleOnLabel || root.shortTitle.length > 0
            // The label may reach past the column's inner margin, so that its padding costs the title
            // no room.
            width: root.titleOnLabel ? Math.min(parent.width + 2 * titleLabel.padding, coverTitle.implicitWidth + 2 * titleLabel.padding)
                                     : parent.width
            height: coverTitle.height + (root.titleOnLabel ? 2 : 0)
            radius: Tokens.radiusTiny
            color: root.titleOnLabel ? Tokens.alpha("black", 0.35) : "transparent"
            Text {
                id: coverTitle
                objectName: "coverTitle"
                anchors.centerIn: parent
                width: titleLabel.width - 2 * titleLabel.padding
                text: root.shortTitle
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Tokens.fontFamily
                font.pixelSize: root.titleSize
                font.bold: true
                color: "white"
            }
        }
    }
}
