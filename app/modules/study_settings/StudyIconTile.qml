import QtQuick
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The square icon badge at the start of a settings row: the primary colour, a white symbol
// (other colours where a sheet asks for them).
Rectangle {
    id: root

    required property string icon
    property color fill: Tokens.primary
    property color ink: "white"

    implicitWidth: Tokens.controlSize
    implicitHeight: Tokens.controlSize
    radius: Tokens.radiusMedium
    color: root.fill

    AppIcon {
        objectName: "studyIconTileIcon"
        anchors.centerIn: parent
        name: SettingsTileRules.iconName(root.icon)
        color: root.ink
        size: Tokens.iconSizeMedium
    }
}
