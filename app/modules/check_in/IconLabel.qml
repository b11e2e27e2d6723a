import QtQuick
import Zorkamo.Widgets
import Zorkamo.CheckIn

// A label with an icon of the icon font before it (or after it, for a link's chevron), the icon
// a little taller than the text and in the text's colour. Given a width (`widthIsSet`), the text
// wraps in what the icon leaves. Children (a tap area) lie over the whole label.
Item {
    id: root

    property string icon: ""
    property string text: ""
    property bool iconAfter: false
    property bool widthIsSet: false
    property color color: Tokens.text
    property real spacing: Tokens.spacingTiny
    property alias font: label.font
    property alias wrapMode: label.wrapMode
    property alias textFormat: label.textFormat

    implicitWidth: row.implicitWidth
    // The width the icon and the text take on one line, whatever width the label is given.
    readonly property real naturalWidth: (glyph.visible ? glyph.width + root.spacing : 0) + label.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        spacing: root.spacing
        layoutDirection: root.iconAfter ? Qt.RightToLeft : Qt.LeftToRight

        AppIcon {
            id: glyph
            visible: root.icon !== ""
            anchors.verticalCenter: label.lineCount > 1 ? undefined : parent.verticalCenter
            name: CheckInStyle.icon(root.icon)
            size: label.font.pixelSize + 2
            color: root.color
        }
        Text {
            id: label
            width: root.widthIsSet ? root.width - (glyph.visible ? glyph.width + root.spacing : 0) : implicitWidth
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            color: root.color
            font.family: Tokens.fontFamily
        }
    }
}
