pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Dev

// "Dev日志页面": the log files, the backend address and its switch, the version, the holiday
// test, the speech tests, clearing of the preferences, the IPv4 addresses, the input test, the
// effects and the check-in tests. No secret appears here.
AppPage {
    id: root

    required property DevController controller
    required property RouteContext route

    title: "Dev日志页面"
    appBar.objectName: "title"
    appBar.barStyle: "simple"

    readonly property real margin: Tokens.spacingLarge

    Component.onCompleted: root.controller.getLocalIpv4()
    // The addresses are looked up again with every change the list shows.
    Connections {
        target: root.controller
        function onLogFilesChanged() { root.controller.getLocalIpv4() }
        function onHostChanged() { root.controller.getLocalIpv4() }
        function onVersionChanged() { root.controller.getLocalIpv4() }
        function onTtsChanged() { root.controller.getLocalIpv4() }
        function onIsLoadingChanged() { root.controller.getLocalIpv4() }
    }

    Flickable {
        id: body
        objectName: "devList"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: list.implicitHeight + 2 * root.margin
        boundsBehavior: Flickable.DragAndOvershootBounds

        Column {
            id: list
            width: Math.min(body.width - 2 * root.margin, Tokens.contentWidthMedium)
            x: (body.width - width) / 2
            y: root.margin
            spacing: Tokens.spacingMedium

            // 1: the log files; a tap opens one, a long press shares its masked copy.
            Column {
                id: logs
                objectName: "logFiles"
                property bool expanded: false
                visible: root.controller.hasLogFiles
                width: parent.width
                spacing: Tokens.spacingTiny
                Rectangle {
                    width: parent.width
                    // Taller where the title wraps (a narrow phone, a large text size).
                    height: Math.max(Tokens.buttonHeight, logsTitle.implicitHeight + 2 * Tokens.spacingMedium)
                    radius: Tokens.radiusMedium
                    color: DevStyle.groupBox(Tokens.dark)
                    Text {
                        id: logsTitle
                        anchors.verticalCenter: parent.verticalCenter
                        x: Tokens.spacingLarge
                        width: parent.width - x - logsArrow.width - 2 * Tokens.spacingLarge
                        text: "日志文件 (点击查看，长按分享发送)"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                    }
                    AppIcon {
                        id: logsArrow
                        objectName: "logFilesArrow"
                        anchors.right: parent.right
                        anchors.rightMargin: Tokens.spacingLarge
                        anchors.verticalCenter: parent.verticalCenter
                        name: logs.expanded ? "expand_less" : "expand_more"
                        size: Tokens.iconSizeMedium
                        color: Tokens.secondaryText
                    }
                    MouseArea {
                        objectName: "logFilesHeader"
                        anchors.fill: parent
                        onClicked: logs.expanded = !logs.expanded
                    }
                }
                Repeater {
                    model: logs.expanded ? root.controller.logFiles : []
                    delegate: Rectangle {
                        id: fileRow
                        required property string name
                        required property string path
                        required property int index
                        objectName: "logFile" + fileRow.index
                        width: logs.width
                        height: Tokens.buttonHeight
                        color: DevStyle.fileRow(Tokens.dark)
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            x: Tokens.spacingLarge
                            text: " " + fileRow.name
                            textFormat: Text.PlainText
                            color: Tokens.text
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.jumpToLogPage(fileRow.path)
                            onPressAndHold: root.controller.shareLogFile(fileRow.path)
                        }
                    }
                }
            }

            // 2-4: the backend address, its switch and the version, with what draws the window.
            TextEdit {
                objectName: "hostLine"
                width: parent.width
                readOnly: true
                selectByMouse: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: TextEdit.WrapAnywhere
                text: "Host：" + root.controller.baseUrl
                textFormat: TextEdit.PlainText
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
            }
            Row {
                objectName: "hostToggle"
                anchors.horizontalCenter: parent.horizontalCenter
                Repeater {
                    model: ["本地Url", "RemoteUrl"]
                    delegate: Rectangle {
                        id: segment
                        required property string modelData
                        required property int index
                        readonly property bool selected: root.controller.hostSelection[segment.index] === true
                        objectName: "hostSegment" + segment.index
                        // Wider where a large text size needs it.
                        width: Math.max(120, segmentText.implicitWidth + 2 * Tokens.spacingMedium)
                        height: Tokens.controlSize
                        radius: Tokens.radiusSmall
                        color: segment.selected ? Tokens.primary : "transparent"
                        border.color: Tokens.primary
                        border.width: Tokens.borderWidth
                        Text {
                            id: segmentText
                            anchors.centerIn: parent
                            text: segment.modelData
                            textFormat: Text.PlainText
                            color: segment.selected ? DevStyle.white : Tokens.primary
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.switchHost(segment.index)
                        }
                    }
                }
            }
            Text {
                objectName: "versionRow"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "app版本：" + root.controller.versionName + "    versionCode：" + root.controller.buildNumber
                textFormat: Text.PlainText
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
            }
            Text {
                objectName: "sceneGraphRow"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "渲染：" + root.controller.sceneGraph
                textFormat: Text.PlainText
                color: Tokens.secondaryText
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
            }

            // 5: the forced test holiday.
            DevGroup {
                heading: "🎉 节日彩蛋测试"
                Item {
                    width: parent.width
                    height: debugColumn.implicitHeight
                    Column {
                        id: debugColumn
                        width: parent.width - debugSwitch.width - Tokens.spacingSmall
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "启用调试模式"
                            textFormat: Text.PlainText
                            color: Tokens.text
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "强制覆盖真实日期逻辑"
                            textFormat: Text.PlainText
                            color: Tokens.secondaryText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                        }
                    }
                    KitSwitch {
                        id: debugSwitch
                        objectName: "holidayDebug"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        checked: root.controller.holidayDebugMode
                        onToggled: root.controller.setHolidayDebugMode(debugSwitch.checked)
                    }
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "选择强制生效的节日:"
                    textFormat: Text.PlainText
                    color: Tokens.text
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                }
                Flow {
                    objectName: "holidayChips"
                    visible: root.controller.holidayDebugMode
                    width: parent.width
                    spacing: Tokens.spacingSmall
                    Repeater {
                        model: root.controller.holidayChips
                        delegate: Rectangle {
                            id: chip
                            required property string modelData
                            required property int index
                            readonly property bool selected: root.controller.currentHolidayName === chip.modelData
                            objectName: "holidayChip" + chip.index
                            width: chipText.implicitWidth + 2 * Tokens.spacingLarge
                            height: chipText.implicitHeight + Tokens.spacingMedium
                            radius: Tokens.radiusPill
                            color: chip.selected ? Tokens.primary : Tokens.card
                            Text {
                                id: chipText
                                anchors.centerIn: parent
                                text: chip.modelData
                                textFormat: Text.PlainText
                                color: chip.selected ? DevStyle.white : Tokens.text
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.controller.selectHolidayChip(chip.index)
                            }
                        }
                    }
                }
            }

            DevButton { objectName: "clearLogs"; label: "清除本地日志"; onClicked: root.controller.requestClearLogCache() }

            // 7: the hybrid speech service.
            DevGroup {
                heading: "🔊 混合TTS服务测试"
                Rectangle {
                    width: parent.width
                    height: ttsResult.implicitHeight + 2 * Tokens.spacingMedium
                    radius: Tokens.radiusMedium
                    color: Tokens.card
                    Text {
                        id: ttsResult
                        objectName: "ttsResult"
                        x: Tokens.spacingMedium
                        y: Tokens.spacingMedium
                        width: parent.width - 2 * Tokens.spacingMedium
                        text: root.controller.ttsTestResult === "" ? "点击下方按钮开始测试混合TTS服务" : root.controller.ttsTestResult
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                    }
                }
                DevButton { objectName: "ttsTestPage"; label: "混合TTS测试页面"; onClicked: root.controller.jumpToTtsTestPage() }
                Row {
                    width: parent.width
                    spacing: Tokens.spacingMedium
                    DevButton {
                        half: true
                        label: root.controller.isTestingTts ? "测试中..." : "测试混合TTS"
                        onClicked: if (!root.controller.isTestingTts) root.controller.requestTtsTest()
                    }
                    DevButton { half: true; label: "播放俄语"; onClicked: root.controller.requestPlay("Привет мир", "ru") }
                }
                Row {
                    width: parent.width
                    spacing: Tokens.spacingMedium
                    DevButton { half: true; label: "播放中文"; onClicked: root.controller.requestPlay("你好世界", "zh") }
                    DevButton { half: true; label: "播放例句"; onClicked: root.controller.requestPlay("Сегодня хорошая погода", "ru") }
                }
                DevGroup {
                    heading: "🎵 混合TTS状态"
                    color: Tokens.card
                    Row {
                        width: parent.width
                        spacing: Tokens.spacingMedium
                        DevButton { half: true; label: "查看状态"; onClicked: root.controller.requestTtsTest() }
                        DevButton { half: true; label: "清除缓存"; onClicked: root.controller.requestClearAudioCache() }
                    }
                    Repeater {
                        model: root.controller.ttsStatusLines
                        delegate: Text {
                            id: statusLine
                            required property var model
                            objectName: "ttsStatusLine"
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: statusLine.model.text
                            textFormat: Text.PlainText
                            color: statusLine.model.error ? DevStyle.error : Tokens.text
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                        }
                    }
                }
            }

            // The upload test's picture: the picked one, else the user's avatar, else the default one; a tap
            // picks one.
            Item {
                width: parent.width
                height: 180
                ExImage {
                    id: testImage
                    objectName: "uploadImage"
                    anchors.centerIn: parent
                    exType: ExImageType.BigAvatar
                    imageWidth: 120
                    imageHeight: 120
                    filePath: root.controller.pickedImagePath
                    url: root.controller.userAvatar
                    hasTapHandler: true
                    onTapped: imagePicker.open()
                }
                Rectangle {
                    x: testImage.x + testImage.width - width + 4
                    y: testImage.y + testImage.height - height + 4
                    width: 32
                    height: 32
                    radius: width / 2
                    color: DevStyle.white
                    AppIcon {
                        objectName: "uploadImageBadge"
                        anchors.centerIn: parent
                        name: "photo_camera"
                        size: 32
                        color: DevStyle.badgeIcon
                    }
                }
            }
            DevButton { objectName: "uploadImageButton"; label: "上传图片"; onClicked: root.controller.requestUpload() }
            DevButton { objectName: "clearSp"; label: "清除本地sp存储数据"; onClicked: root.controller.clearSpData() }
            Text {
                objectName: "ipv4Line"
                width: parent.width
                wrapMode: Text.WrapAnywhere
                text: "本机IPv4地址: " + root.controller.localIpv4
                textFormat: Text.PlainText
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
            }
            DevButton { objectName: "inputTest"; label: "Web端输入测试"; onClicked: root.controller.jumpToTestInputPage() }

            DevGroup {
                heading: "🏆 成就弹窗测试"
                DevButton { objectName: "singleMilestone"; label: "测试单个成就弹窗"; onClicked: root.controller.requestSingleMilestoneDialog() }
                DevButton { objectName: "queuedMilestones"; label: "测试多个成就弹窗（队列）"; onClicked: root.controller.testMultipleMilestoneDialogs() }
                DevButton { objectName: "clearMilestones"; label: "清空成就弹窗队列"; onClicked: root.controller.clearMilestoneQueue() }
            }

            DevGroup {
                heading: "🎁 彩蛋触发测试"
                Row {
                    width: parent.width
                    spacing: Tokens.spacingMedium
                    DevButton { half: true; label: "🎆 烟花"; onClicked: root.controller.triggerFireworks() }
                    DevButton { half: true; label: "💕 爱心雨"; onClicked: root.controller.triggerHeartRain() }
                }
                Row {
                    width: parent.width
                    spacing: Tokens.spacingMedium
                    DevButton { half: true; label: "❄️ 雪花雨"; onClicked: root.controller.triggerSnowRain() }
                    DevButton { half: true; label: "🐻 跳舞狗熊"; onClicked: root.controller.triggerDancingBear() }
                }
                DevButton { label: "🎉 节日横幅"; onClicked: root.controller.triggerHolidayBanner() }
            }

            DevGroup {
                heading: "📅 签到打卡测试"
                DevButton { label: "打开签到打卡页面"; onClicked: root.controller.openCheckIn() }
                DevButton { label: "打开打卡海报页面"; onClicked: root.controller.openCheckInPosterPage() }
                DevButton { label: "生成打卡海报"; onClicked: root.controller.requestCheckInPoster() }
                DevButton { label: "触发签到成功震动"; onClicked: root.controller.triggerCheckInSuccessHaptic() }
                DevButton { objectName: "checkInConfetti"; label: "触发打卡彩带效果"; onClicked: root.controller.triggerCheckInConfetti() }
            }
        }
    }

    CustomLoading {
        anchors.centerIn: parent
        visible: root.controller.isLoading
    }

    AppFileDialog {
        id: imagePicker
        title: "选择图片"
        nameFilters: ["图片 (*.jpg *.jpeg *.png *.webp)"]
        onAccepted: root.controller.onImagePicked(imagePicker.selectedFile)
    }
}
