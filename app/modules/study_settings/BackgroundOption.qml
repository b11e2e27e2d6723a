import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// One built-in background: a 100 x 100 preview above its name; the chosen one is framed in the
// primary colour and glows softly. The default option (`plain`) shows a pale primary gradient with
// a "no image" mark.
Column {
    id: root

    required property string label
    property string source: ""
    property bool selected: false
    property bool plain: false

    signal picked()

    spacing: Tokens.spacingTiny

    Item {
        width: 100
        height: 100
        ShadowOf {
            target: frame
            visible: root.selected
            shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 0, blur: 8, spread: 1})
            cornerRadius: frame.radius
        }
        Rectangle {
            id: frame
            anchors.fill: parent
            radius: Tokens.radiusLarge
            border.width: 2
            border.color: root.selected ? Tokens.primary : "transparent"
            color: root.plain ? "transparent" : Tokens.alpha(Tokens.secondaryText, 0.15)
            clip: true
            GradientSurface {
                anchors.fill: parent
                anchors.margins: 2
                visible: root.plain
                radius: Math.max(0, frame.radius - 2)
                colors: [Tokens.alpha(Tokens.primary, 0.15), Tokens.alpha(Tokens.primary, 0.05)]
            }
            Image {
                id: picture
                anchors.fill: parent
                anchors.margins: 2
                visible: !root.plain && root.source !== "" && picture.status !== Image.Error
                source: root.plain ? "" : root.source
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            AppIcon {
                objectName: "noImageMark"
                anchors.centerIn: parent
                visible: root.plain
                name: "image_not_supported"
                size: Tokens.iconSizeLarge
                color: Tokens.primary
            }
            KitIcon {
                anchors.centerIn: parent
                visible: !root.plain && (root.source === "" || picture.status === Image.Error)
                name: "brokenImage"
                size: Tokens.iconSizeLarge
                color: Tokens.secondaryText
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.picked()
            }
        }
    }
    Text {
        width: 100
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        color: root.selected ? Tokens.primary : Tokens.secondaryText
        font.weight: root.selected ? Font.DemiBold : Font.Normal
        font.pixelSize: Tokens.fontSizeSmall
        font.family: Tokens.fontFamily
    }
}
