import QtQuick
import Zorkamo.Widgets
import Zorkamo.Reading

// The appearance sheet's button for a colour of one's own: a palette icon on a circle, marked
// when the current colour is none of the offered ones.
Rectangle {
    id: root

    required property real size
    required property color fill
    property bool highlighted: false
    signal clicked()

    width: root.size
    height: root.size
    radius: width / 2
    color: root.fill
    border.width: root.highlighted ? 2 : 1
    border.color: root.highlighted ? Tokens.primary : Tokens.alpha(Tokens.materialNeutral, 0.3)

    Text {
        anchors.centerIn: parent
        text: "palette"
        font.family: ReadingDetailStyle.iconFamily()
        font.pixelSize: root.size / 2
        color: root.highlighted ? Tokens.primary : ReadingDetailStyle.secondaryText(Tokens.dark)
    }
    MouseArea {
        objectName: root.objectName + "Area"
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
