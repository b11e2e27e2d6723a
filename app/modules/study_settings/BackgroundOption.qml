import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// One built-in background: a 100 x 100 preview above its name; the chosen one is framed in the
// primary colour.
Column {
    id: root

    required property string label
    property string source: ""
    property bool selected: false

    signal picked()

    spacing: Tokens.spacingTiny

    Rectangle {
        width: 100
        height: 100
        radius: Tokens.radiusLarge
        border.width: 2
        border.color: root.selected ? Tokens.primary : "transparent"
        color: Tokens.alpha(Tokens.primary, 0.12)
        clip: true
        Image {
            id: picture
            anchors.fill: parent
            anchors.margins: 2
            visible: root.source !== "" && picture.status !== Image.Error
            source: root.source
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        KitIcon {
            anchors.centerIn: parent
            visible: root.source === "" || picture.status === Image.Error
            name: "brokenImage"
            size: Tokens.iconSizeLarge
            color: Tokens.secondaryText
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.picked()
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
