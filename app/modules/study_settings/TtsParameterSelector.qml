pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The speech parameters: rate, volume, pitch and playback speed in percent, each a slider with
// its rounded value; every move is saved at once.
SettingsCardWidget {
    id: root

    required property HybridTtsSettingsState host

    component ParameterRow: ColumnLayout {
        id: parameter
        required property string name
        required property string label
        required property real from
        required property real to
        readonly property real current: root.host[parameter.name]
        Layout.fillWidth: true
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            // A long label wraps beside its value at a large text size.
            TileText { Layout.fillWidth: true; text: parameter.label; font.weight: Font.Normal }
            // The rounded value in a small badge.
            Rectangle {
                implicitWidth: valueText.implicitWidth + 2 * Tokens.spacingSmall
                implicitHeight: valueText.implicitHeight + Tokens.spacingTiny
                radius: Tokens.radiusSmall
                color: Tokens.alpha(Tokens.primary, 0.1)
                TileText {
                    id: valueText
                    objectName: "parameter_" + parameter.name
                    anchors.centerIn: parent
                    secondary: true
                    wrapMode: Text.NoWrap
                    color: Tokens.primary
                    text: SettingsTileRules.percentText(parameter.current)
                }
            }
        }
        KitSlider {
            id: slider
            objectName: "slider_" + parameter.name
            Layout.fillWidth: true
            from: parameter.from
            to: parameter.to
            trackHeight: 3
            value: parameter.current
            onMoved: root.host.setParameter(parameter.name, slider.value)
        }
    }

    objectName: "ttsParameterCard"
    Layout.fillWidth: true

    ColumnLayout {
        width: parent.width
        spacing: Tokens.spacingSmall
        IconTileText { icon: "tuning"; text: "语音参数" }
        ParameterRow { name: "rate"; label: "语速"; from: 25; to: 75 }
        ParameterRow { name: "volume"; label: "音量"; from: 10; to: 100 }
        ParameterRow { name: "pitch"; label: "音调（会影响发音准确性）"; from: 50; to: 200 }
        ParameterRow { name: "playbackSpeed"; label: "播放速度"; from: 25; to: 200 }
    }
}
