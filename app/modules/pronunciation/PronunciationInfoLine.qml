import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// An info icon beside a short explanation of the view.
Rectangle {
    id: root

    required property string text

    Layout.fillWidth: true
    implicitHeight: line.implicitHeight + 2 * Tokens.spacingMedium
    radius: Tokens.radiusMedium
    color: Tokens.alpha(Tokens.primary, 0.06)

    RowLayout {
        id: line
        anchors.fill: parent
        anchors.margins: Tokens.spacingMedium
        spacing: Tokens.spacingSmall
        AppIcon {
            Layout.alignment: Qt.AlignTop
            name: "info_outline"
            size: Tokens.iconSizeMedium
            color: Tokens.primary
        }
        Text {
            Layout.fillWidth: true
            text: root.text
            wrapMode: Text.Wrap
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
            color: Tokens.secondaryText
        }
    }
}
