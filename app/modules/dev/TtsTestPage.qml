pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Dev

// "TTS测试": the status line, the current engine, the text to speak with the Russian and Chinese
// samples, the two playback tests (inactive while one runs), the connection test, clearing of
// the cache and stopping.
AppPage {
    id: root

    required property DevController controller
    required property RouteContext route

    title: "TTS测试"
    appBar.objectName: "title"

    TtsTestState {
        id: state
    }

    Flickable {
        id: body
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Tokens.spacingLarge

        Column {
            id: column
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: body.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingMedium

            Rectangle {
                width: parent.width
                height: statusText.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusMedium
                color: DevStyle.groupBox(Tokens.dark)
                Text {
                    id: statusText
                    objectName: "ttsStatus"
                    x: Tokens.spacingMedium
                    y: Tokens.spacingMedium
                    width: parent.width - 2 * Tokens.spacingMedium
                    text: "状态: " + state.status
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Tokens.text
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                }
            }
            Rectangle {
                width: parent.width
                height: engineColumn.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusMedium
                color: DevStyle.groupBox(Tokens.dark)
                Column {
                    id: engineColumn
                    x: Tokens.spacingMedium
                    y: Tokens.spacingMedium
                    Text {
                        objectName: "ttsEngine"
                        text: "当前引擎: " + state.engineName
                        textFormat: Text.PlainText
                        color: Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                    }
                    Text {
                        text: "系统TTS可用: " + (state.systemAvailable ? "是" : "否")
                        textFormat: Text.PlainText
                        color: Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                    }
                }
            }
            TextArea {
                id: sample
                objectName: "ttsText"
                width: parent.width
                placeholderText: "输入要测试的文本..."
                text: state.text
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                onTextChanged: if (state.text !== sample.text) state.text = sample.text
            }
            Row {
                width: parent.width
                spacing: Tokens.spacingMedium
                DevButton { half: true; label: "俄语"; onClicked: state.useRussian() }
                DevButton { half: true; label: "中文"; onClicked: state.useChinese() }
            }
            DevButton {
                objectName: "testSystemTts"
                label: state.isTesting ? "⏳ 测试系统TTS" : "🔈 测试系统TTS"
                enabled: !state.isTesting
                onClicked: state.runSystemTest()
            }
            DevButton {
                objectName: "testEdgeTts"
                label: state.isTesting ? "⏳ 测试Edge TTS" : "☁ 测试Edge TTS"
                enabled: !state.isTesting
                onClicked: state.runEdgeTest()
            }
            Row {
                width: parent.width
                spacing: Tokens.spacingMedium
                DevButton { half: true; label: "📶 测试连接"; onClicked: state.runConnectionTest() }
                DevButton { half: true; label: "✕ 清理缓存"; onClicked: state.runClearCache() }
            }
            DevButton { label: "⏹ 停止播放"; onClicked: state.runStop() }
        }
    }
}
