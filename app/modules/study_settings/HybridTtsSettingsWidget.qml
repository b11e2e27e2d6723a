import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// "语音设置": the offline models' download banner while one runs, the engine, language and voice,
// and parameter cards, then the sample sentence with the global auto-play switch and the reset.
ColumnLayout {
    id: root

    Layout.fillWidth: true
    spacing: 0

    HybridTtsSettingsState { id: speech }

    SettingsCardWidget {
        objectName: "ttsDownloadBanner"
        visible: speech.downloading
        Layout.fillWidth: true
        ColumnLayout {
            width: parent.width
            spacing: Tokens.spacingSmall
            IconTileText { Layout.fillWidth: true; icon: "download"; text: speech.downloadText }
            // In the theme's colours: the primary bar on a tint of it.
            ProgressBar {
                id: downloadBar
                objectName: "ttsDownloadBar"
                Layout.fillWidth: true
                from: 0
                to: 1
                value: speech.downloadProgress
                background: Rectangle {
                    implicitHeight: 4
                    radius: Tokens.radiusTiny
                    color: Tokens.alpha(Tokens.primary, 0.15)
                }
                contentItem: Item {
                    implicitHeight: 4
                    Rectangle {
                        width: downloadBar.visualPosition * parent.width
                        height: parent.height
                        radius: Tokens.radiusTiny
                        color: Tokens.primary
                    }
                }
            }
        }
    }
    SectionHeading { title: "语音设置" }
    TtsEngineSelector { host: speech }
    TtsLanguageVoiceSelector { host: speech }
    TtsParameterSelector { host: speech }
    SettingsCardWidget {
        objectName: "ttsPlayCard"
        Layout.fillWidth: true
        ColumnLayout {
            width: parent.width
            spacing: Tokens.spacingMedium
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                StudyIconTile { icon: "play" }
                TileText { Layout.fillWidth: true; text: "自动播放单词发音（全局）" }
                KitSwitch {
                    id: autoPlaySwitch
                    objectName: "autoPlaySwitch"
                    checked: speech.autoPlay
                    onToggled: speech.setAutoPlay(autoPlaySwitch.checked)
                }
            }
            KitButton {
                objectName: "ttsTestButton"
                Layout.fillWidth: true
                text: speech.isTestPlaying ? "停止试听" : "试听语音"
                iconName: speech.isTestPlaying ? "stop" : "volume_up"
                iconSize: font.pixelSize + 2
                onClicked: speech.isTestPlaying ? speech.stopTest() : speech.playTest()
                // The first click turns it into its stop: handled, the second click of a double
                // click is no click of its own and leaves the sample playing.
                onDoubleClicked: {}
            }
            KitButton {
                objectName: "ttsResetButton"
                Layout.fillWidth: true
                kind: "outlined"
                text: "恢复默认设置"
                iconName: "restore"
                iconSize: font.pixelSize + 2
                onClicked: speech.resetToDefaults()
            }
        }
    }
}
