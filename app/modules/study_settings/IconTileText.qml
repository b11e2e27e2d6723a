import QtQuick
import Zorkamo.Widgets
import Zorkamo.StudySettings

// A tile's title led by an icon of the icon font (an icon name of the settings rows); the text
// wraps beside the icon when the width given is narrower than the title.
Item {
    id: root

    property alias text: label.text
    property alias secondary: label.secondary
    required property string icon
    property color iconColor: label.color

    implicitWidth: label.x + label.implicitWidth
    implicitHeight: Math.max(glyph.height, label.height)

    AppIcon {
        id: glyph
        objectName: "tileTextIcon"
        y: label.lineCount > 1 ? 0 : (root.height - height) / 2
        name: SettingsTileRules.iconName(root.icon)
        size: label.font.pixelSize + 2
        color: root.iconColor
    }
    TileText {
        id: label
        x: glyph.width + Tokens.spacingSmall
        width: root.width - x
        y: (root.height - height) / 2
    }
}
