import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.Reading

// A control of the intensive listening sheet: an icon (Material ligature) or a short text, in the
// primary colour when active, else dimmed; a tooltip on hover when one is given.
Rectangle {
    id: root

    required property string label
    property bool iconFont: false
    property bool active: false
    property string tip: ""
    signal clicked()

    implicitWidth: Math.max(Tokens.actionButtonSize, text.implicitWidth + Tokens.spacingMedium)
    implicitHeight: Tokens.actionButtonSize
    radius: ReadingDetailStyle.tileRadius()
    color: area.pressed ? Tokens.alpha(Tokens.primary, 0.15) : "transparent"

    Text {
        id: text
        anchors.centerIn: parent
        text: root.label
        font.family: root.iconFont ? ReadingDetailStyle.iconFamily() : Tokens.fontFamily
        font.pixelSize: root.iconFont ? Tokens.iconSizeMedium : Tokens.fontSizeBody
        font.bold: root.active && !root.iconFont
        color: root.active ? Tokens.primary : Tokens.alpha(Tokens.text, 0.7)
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        ToolTip.visible: root.tip.length > 0 && containsMouse
        ToolTip.text: root.tip
        onClicked: root.clicked()
    }
}
