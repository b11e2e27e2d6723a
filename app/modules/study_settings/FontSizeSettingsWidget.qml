import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The "字体大小" card: the application's text scale from 75 % to 160 %, applied at once.
SettingsCardWidget {
    id: root

    objectName: "fontSizeCard"
    Layout.fillWidth: true

    AppearanceTiles { id: looks }

    ColumnLayout {
        width: parent.width
        spacing: Tokens.spacingSmall
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            GlowIconTile { icon: "fontSize" }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                TileText { text: "字体大小" }
                TileText { objectName: "fontSizeLine"; secondary: true; text: looks.fontLine }
            }
        }
        KitSlider {
            id: slider
            objectName: "fontSizeSlider"
            Layout.fillWidth: true
            from: 0.75
            to: 1.6
            stepSize: 0.01
            snapMode: Slider.SnapAlways
            value: looks.fontScale
            onMoved: looks.setFontScale(slider.value)
            ToolTip {
                parent: slider.handle
                visible: slider.pressed
                text: SettingsTileRules.fontPercent(slider.value) + "%"
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: info.implicitHeight + 2 * Tokens.spacingSmall
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.primary, 0.08)
            TileText {
                id: info
                anchors.fill: parent
                anchors.margins: Tokens.spacingSmall
                secondary: true
                text: "调整字体大小后，应用内所有文本都会同步变化"
            }
        }
    }
}
