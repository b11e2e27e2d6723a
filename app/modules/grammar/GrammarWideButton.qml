import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// A full-width button of the grammar pages: filled in its tone, or outlined in it, with an icon
// of the icon font before its label (after it with `iconAfter`). Drawn here rather than by the
// controls' style, whose grey would read as disabled.
Button {
    id: wide
    property bool outlined: false
    property string iconName: ""
    property bool iconAfter: false
    property color tone: Tokens.primary
    // The fill of a filled button; the label then takes `ink`.
    property color fill: wide.tone
    property color ink: "white"

    readonly property color labelColor: wide.outlined ? wide.tone : wide.ink

    Layout.fillWidth: true
    Layout.preferredHeight: Tokens.buttonHeight
    font.family: Tokens.russianFontFamily
    font.pixelSize: Tokens.fontSizeMedium
    opacity: wide.enabled ? 1 : 0.45
    background: Rectangle {
        objectName: "wideButtonFill"
        radius: Tokens.radiusMedium
        color: wide.outlined ? (wide.down ? Tokens.alpha(wide.tone, 0.12) : "transparent")
                             : (wide.down ? Qt.darker(wide.fill, 1.15) : wide.fill)
        border.width: wide.outlined ? 1 : 0
        border.color: wide.tone
    }
    // No ids inside: the content item is made when the button is.
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: Math.max(children[0].implicitHeight, wide.font.pixelSize)
        Row {
            anchors.centerIn: parent
            spacing: Tokens.spacingSmall
            layoutDirection: wide.iconAfter ? Qt.RightToLeft : Qt.LeftToRight
            AppIcon {
                objectName: "wideButtonIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: wide.iconName.length > 0
                name: wide.iconName.length > 0 ? wide.iconName : "circle"
                size: wide.font.pixelSize + 4
                color: wide.labelColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: wide.text
                textFormat: Text.PlainText
                font: wide.font
                color: wide.labelColor
            }
        }
    }
}
