import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// One feature of the start view: its icon (a ligature of the icon font) in a tinted box, the title
// over the description.
RowLayout {
    id: root

    required property string icon
    required property string title
    required property string description

    spacing: Tokens.spacingMedium

    Rectangle {
        implicitWidth: Tokens.controlSize
        implicitHeight: Tokens.controlSize
        radius: Tokens.radiusMedium
        color: Tokens.alpha(Tokens.primary, 0.12)
        AppIcon {
            objectName: "featureIcon"
            anchors.centerIn: parent
            name: root.icon
            size: Tokens.iconSizeMedium
            color: Tokens.primary
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Tokens.spacingTiny
        Text {
            Layout.fillWidth: true
            text: root.title
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeBody
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        Text {
            Layout.fillWidth: true
            text: root.description
            wrapMode: Text.Wrap
            color: Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeCaption
            font.family: Tokens.fontFamily
        }
    }
}
