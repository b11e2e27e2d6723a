import QtQuick
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The settings icon tile of a sheet's or dialog's header: 40 x 40, corners 12, a diagonal gradient
// from the primary colour to the primary colour at 80 %, its glow in the primary colour 4 px below
// it, and the white symbol (an icon name of the settings rows) at 20 px.
Item {
    id: root

    required property string icon

    implicitWidth: Tokens.controlSize
    implicitHeight: Tokens.controlSize

    ShadowOf {
        target: tile
        shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 4, blur: 8, spread: 0})
        cornerRadius: tile.radius
    }
    GradientSurface {
        id: tile
        objectName: "glowIconTile"
        anchors.fill: parent
        radius: Tokens.radiusMedium
        colors: [Tokens.primary, Tokens.alpha(Tokens.primary, 0.8)]
        AppIcon {
            anchors.centerIn: parent
            name: SettingsTileRules.iconName(root.icon)
            color: "white"
            size: Tokens.iconSizeMedium
        }
    }
}
