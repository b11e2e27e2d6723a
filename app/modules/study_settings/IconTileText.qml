import QtQuick
import Zorkamo.Widgets
import Zorkamo.StudySettings

// A tile's title led by an icon of the icon font (an icon name of the settings rows); the text
// wraps beside the icon.
Row {
    id: root

    property alias text: label.text
    property alias secondary: label.secondary
    required property string icon
    property color iconColor: label.color

    spacing: Tokens.spacingSmall

    AppIcon {
        objectName: "tileTextIcon"
        anchors.verticalCenter: label.lineCount > 1 ? undefined : parent.verticalCenter
        name: SettingsTileRules.iconName(root.icon)
        size: label.font.pixelSize + 2
        color: root.iconColor
    }
    TileText {
        id: label
        width: root.width > 0 ? root.width - x : implicitWidth
    }
}
