pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Dev

// "TTS测试": the status line, the current engine, the text to speak with the Russian and Chinese
// samples, the two playback tests (inactive while one runs), the connection test, clearing of
// the cache and stopping; every control spans the column.
AppPage {
    id: root

    required property DevController controller
    required property RouteContext route

    title: "TTS测试"
    appBar.objectName: "title"
    // The page draws its own blue bar with a white title and back arrow.
    appBar.visible: false

    TtsTestState {
        id: tester
    }

    Rectangle {
        id: bar
        objectName: "ttsBar"
        width: parent.width
        height: 80
        color: DevStyle.ttsBar
        KitToolButton {
            objectName: "ttsBack"
            anchors.verticalCenter: parent.verticalCenter
            x: 8
            iconName: "arrow_back"
            tone: DevStyle.white
            onClicked: root.appBar.goBack()
        }
        Text {
            objectName: "ttsTitle"
            anchors.centerIn: parent
            text: root.title
            textFormat: Text.PlainText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.DemiBold
            color: DevStyle.white
        }
    }

    Flickable {
        id: body
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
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
                    text: "状态: " + tester.status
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
                        text: "当前引擎: " + tester.engineName
                        textFormat: Text.PlainText
                        color: Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                    }
                    Text {
                        text: "系统TTS可用: " + (tester.systemAvailable ? "是" : "否")
                        textFormat: Text.PlainText
                        color: Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                    }
                }
            }
            Text {
                objectName: "ttsTextLabel"
                text: "测试文本"
                color: Tokens.secondaryText
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeCaption
            }
            // Outlined; it grows to three lines and scrolls beyond them.
            ScrollView {
                id: sampleBox
                objectName: "ttsTextBox"
                width: parent.width
                height: Math.min(sample.implicitHeight, 3 * sampleMetrics.height + sample.topPadding + sample.bottomPadding)
                clip: true
                background: Rectangle {
                    radius: Tokens.radiusSmall
                    color: "transparent"
                    border.width: Tokens.borderWidth
                    border.color: sample.activeFocus ? Tokens.primary : Tokens.border
                }
                FontMetrics {
                    id: sampleMetrics
                    font: sample.font
                }
                TextArea {
                    id: sample
                    objectName: "ttsText"
                    placeholderText: "输入要测试的文本..."
                    text: tester.text
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    background: null
                    color: Tokens.text
                    placeholderTextColor: Tokens.secondaryText
                    font.family: Tokens.fontFamily
                    onTextChanged: if (tester.text !== sample.text) tester.text = sample.text
                }
            }
            Row {
                width: parent.width
                spacing: Tokens.spacingMedium
                DevButton { half: true; label: "俄语"; onClicked: tester.useRussian() }
                DevButton { half: true; label: "中文"; onClicked: tester.useChinese() }
            }
            DevButton {
                objectName: "testSystemTts"
                width: parent.width
                label: "测试系统TTS"
                iconName: "volume_up"
                busy: tester.isTesting
                enabled: !tester.isTesting
                onClicked: tester.runSystemTest()
            }
            DevButton {
                objectName: "testEdgeTts"
                width: parent.width
                label: "测试Edge TTS"
                iconName: "cloud"
                busy: tester.isTesting
                enabled: !tester.isTesting
                onClicked: tester.runEdgeTest()
            }
            Row {
                width: parent.width
                spacing: Tokens.spacingMedium
                DevButton { half: true; outlined: true; label: "测试连接"; iconName: "wifi"; onClicked: tester.runConnectionTest() }
                DevButton { half: true; outlined: true; label: "清理缓存"; iconName: "clear"; onClicked: tester.runClearCache() }
            }
            DevButton { width: parent.width; label: "停止播放"; iconName: "stop"; onClicked: tester.runStop() }
        }
    }
}
