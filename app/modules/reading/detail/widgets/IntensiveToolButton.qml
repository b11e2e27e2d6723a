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
    property int iconSize: Tokens.iconSizeMedium
    // An icon drawn before a text label (the speed chip).
    property string leadingIcon: ""
    property bool active: false
    property string tip: ""
    signal clicked()

    // Inactive: an icon white (dark) or near-black (light) at 70 %, a text white at 70 % or black
    // at 54 %.
    readonly property color idleColor: root.iconFont ? Tokens.alpha(Tokens.dark ? "white" : "black", Tokens.dark ? 0.7 : 0.87 * 0.7)
                                                     : Tokens.alpha(Tokens.dark ? "white" : "black", Tokens.dark ? 0.7 : 0.54)

    // A text button is at least 40 by 40.
    readonly property real minimumSide: root.iconFont ? Tokens.actionButtonSize : Tokens.controlSize
    implicitWidth: Math.max(root.minimumSide, root.iconSize, row.implicitWidth + Tokens.spacingMedium)
    implicitHeight: Math.max(root.minimumSide, root.iconSize)
    radius: ReadingDetailStyle.tileRadius()
    color: area.pressed ? Tokens.alpha(Tokens.primary, 0.15) : "transparent"

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Tokens.spacingTiny
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.leadingIcon.length > 0
            text: root.leadingIcon
            font.family: ReadingDetailStyle.iconFamily()
            font.pixelSize: Tokens.iconSizeSmall
            color: root.active ? Tokens.primary : Tokens.alpha(Tokens.dark ? "white" : "black", Tokens.dark ? 0.7 : 0.87 * 0.7)
        }
        Text {
            id: text
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            font.family: root.iconFont ? ReadingDetailStyle.iconFamily() : Tokens.fontFamily
            font.pixelSize: root.iconFont ? root.iconSize : Tokens.fontSizeBody
            font.bold: root.active && !root.iconFont
            color: root.active ? Tokens.primary : root.idleColor
        }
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
