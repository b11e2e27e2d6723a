import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// A round icon button of the full-screen player: a Material icon by its name, tinted with one
// colour, with an optional tooltip and an optional dot at its top right corner.
Item {
    id: root

    required property string icon
    property color color: "white"
    property real size: Tokens.iconSizeMedium
    property string tooltip: ""
    property bool dot: false

    signal pressed()

    implicitWidth: root.size + Tokens.spacingMedium * 2
    implicitHeight: root.implicitWidth

    Text {
        objectName: "iconGlyph"
        anchors.centerIn: parent
        text: root.icon
        color: root.color
        font.family: "Material Icons"
        font.pixelSize: root.size
        textFormat: Text.PlainText
    }
    Rectangle {
        objectName: "iconDot"
        visible: root.dot
        width: Tokens.spacingSmall
        height: width
        radius: width / 2
        color: Tokens.error
        x: root.width / 2 + root.size / 2 - width
        y: root.height / 2 - root.size / 2
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.pressed()
    }
    ToolTip.visible: root.tooltip.length > 0 && area.containsMouse
    ToolTip.text: root.tooltip
}
