import QtQuick
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The square icon badge at the start of a settings row: the primary colour, a white symbol.
Rectangle {
    id: root

    required property string icon
    property color fill: Tokens.primary

    implicitWidth: Tokens.controlSize
    implicitHeight: Tokens.controlSize
    radius: Tokens.radiusMedium
    color: root.fill

    AppIcon {
        objectName: "studyIconTileIcon"
        anchors.centerIn: parent
        name: SettingsTileRules.iconName(root.icon)
        color: "white"
        size: Tokens.iconSizeMedium
    }
}
