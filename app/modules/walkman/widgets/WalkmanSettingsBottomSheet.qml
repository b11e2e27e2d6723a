pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Walkman

// The walkman's settings: how often each word is read, the speed, the pause between words, the
// move to the next word, the spelling, the examples and the meaning. Every change goes to the
// controller at once; the sheet shows the controller's settings as they stand.
Item {
    id: root

    required property WalkmanController controller
    readonly property bool large: Screens.isTabletLandscape
    readonly property var config: root.controller.config
    readonly property var metrics: root.controller.layoutMetrics(root.large)
    property bool shown: false

    // What had the keyboard when the sheet opened; it gets it back when the sheet closes.
    property Item keyboardBefore: null

    // Each opening starts at rest and at the top of the settings, wherever the last one was left.
    function open() {
        sheetDrag.offset = 0
        settingsList.cancelFlick()
        settingsList.contentY = 0
        root.shown = true
        root.keyboardBefore = root.Window.activeFocusItem
        root.forceActiveFocus()
    }
    function close() {
        if (!root.shown)
            return
        root.shown = false
        if (root.keyboardBefore)
            root.keyboardBefore.forceActiveFocus()
    }

    visible: root.shown
    // The sheet has the keyboard while it is open: Escape or Back closes it, not the page.
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Escape && event.key !== Qt.Key_Back)
            return
        event.accepted = true
        root.close()
    }

    Rectangle {
        objectName: "settingsBarrier"
        anchors.fill: parent
        color: Tokens.alpha("black", 0.6)
        MouseArea {
            anchors.fill: parent
            // Takes the hover and the wheel too: no button of the page under it keeps its tooltip
            // up, and the page does not scroll under the sheet.
            hoverEnabled: true
            onClicked: root.close()
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: panel
        objectName: "settingsSheet"
        width: parent.width
        height: parent.height * 0.85
        anchors.bottom: parent.bottom
        radius: root.metrics.sheetRadius
        color: Tokens.pageBackground
        // Follows a drag down by its handle or header.
        transform: Translate { y: sheetDrag.offset }

        MouseArea {
            anchors.fill: parent
            onWheel: wheel => wheel.accepted = true
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: panel.radius
            color: panel.color
        }

        ColumnLayout {
            id: sheetColumn
            anchors.fill: parent
            spacing: 0

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: Tokens.spacingMedium
                implicitWidth: 46
                implicitHeight: 4
                radius: Tokens.radiusTiny
                color: Tokens.border
            }

            RowLayout {
                id: sheetHeader
                Layout.fillWidth: true
                Layout.margins: root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge
                spacing: Tokens.spacingMedium
                Rectangle {
                    implicitWidth: Tokens.controlSize
                    implicitHeight: Tokens.controlSize
                    radius: Tokens.radiusMedium
                    color: Tokens.alpha(Tokens.primary, 0.12)
                    Text {
                        anchors.centerIn: parent
                        text: "tune"
                        textFormat: Text.PlainText
                        color: Tokens.primary
                        font.pixelSize: Tokens.iconSizeLarge
                        font.family: "Material Icons"
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: "播放设置"
                    textFormat: Text.PlainText
                    color: Tokens.text
                    font.bold: true
                    font.pixelSize: root.metrics.sheetTitleSize
                    font.family: Tokens.fontFamily
                }
                UnifiedAppBarButton {
                    id: closeButton
                    objectName: "settingsCloseButton"
                    icon: "close"
                    iconFamily: "Material Icons"
                    tooltip: "关闭"
                    onPressed: root.close()
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Tokens.borderWidth
                color: Tokens.border
            }

            // The side margins lie outside the scrolling settings: a drag down that starts in them
            // moves the sheet, one on the settings scrolls them.
            Flickable {
                id: settingsList
                objectName: "settingsList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: list.pad
                Layout.rightMargin: list.pad
                clip: true
                contentHeight: list.implicitHeight + 2 * list.pad
                boundsBehavior: Flickable.StopAtBounds

                ColumnLayout {
                    id: list
                    readonly property real pad: root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge
                    y: list.pad
                    width: parent.width
                    spacing: root.large ? Tokens.spacingLarge : Tokens.spacingMedium

                    SettingSlider {
                        objectName: "repeatSlider"
                        large: root.large
                        icon: "repeat"
                        title: "重复次数"
                        description: "每个单词朗读的次数"
                        from: 1
                        to: 10
                        stepSize: 1
                        value: root.config.repeatCount
                        valueLabel: root.config.repeatLabel
                        onChanged: value => root.controller.setRepeatCount(value)
                    }
                    SettingSlider {
                        objectName: "speedSlider"
                        large: root.large
                        icon: "speed"
                        title: "播放速度"
                        description: "调整朗读速度"
                        from: 0.5
                        to: 2.0
                        stepSize: 0.25
                        value: root.config.playbackSpeed
                        valueLabel: root.config.speedLabel
                        onChanged: value => root.controller.setPlaybackSpeed(value)
                    }
                    SettingSlider {
                        objectName: "intervalSlider"
                        large: root.large
                        icon: "timer"
                        title: "单词间隔"
                        description: "两个单词之间的停顿时间"
                        from: 0
                        to: 5
                        stepSize: 1
                        value: root.config.wordInterval
                        valueLabel: root.config.intervalLabel
                        onChanged: value => root.controller.setWordInterval(value)
                    }
                    SettingSwitch {
                        objectName: "autoPlayNextSwitch"
                        large: root.large
                        icon: "playlist_play"
                        title: "自动播放下一个"
                        description: "单词播放完成后自动播放下一个"
                        checked: root.config.autoPlayNext
                        onToggled: value => root.controller.setAutoPlayNext(value)
                    }
                    SettingSwitch {
                        objectName: "spellLettersSwitch"
                        large: root.large
                        icon: "spellcheck"
                        title: "字母拼读"
                        description: "在俄语单词之后按字母拼读"
                        checked: root.config.spellLettersEnabled
                        onToggled: value => root.controller.setSpellLettersEnabled(value)
                    }
                    SettingSwitch {
                        objectName: "skipExamplesSwitch"
                        large: root.large
                        icon: "skip_next"
                        title: "跳过例句"
                        description: "只播放单词和翻译，不播放例句"
                        checked: root.config.skipExamples
                        onToggled: value => root.controller.setSkipExamples(value)
                    }
                    SettingSwitch {
                        objectName: "onlyPlayWordSwitch"
                        large: root.large
                        icon: "text_fields"
                        title: "只朗读俄语"
                        description: "只朗读俄语单词，不朗读中文翻译"
                        checked: root.config.onlyPlayWord
                        onToggled: value => root.controller.setOnlyPlayWord(value)
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Tokens.borderWidth
                color: Tokens.border
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge
                Layout.rightMargin: root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge
                Layout.topMargin: root.large ? Tokens.spacingXLarge : Tokens.spacingLarge
                Layout.bottomMargin: root.large ? Tokens.spacingXLarge : Tokens.spacingLarge
                spacing: Tokens.spacingMedium
                Button {
                    objectName: "resetDefaultsButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "恢复默认"
                    flat: true
                    font.family: Tokens.fontFamily
                    onClicked: root.controller.resetConfig()
                    background: Rectangle {
                        radius: Tokens.radiusMedium
                        color: "transparent"
                        border.width: Tokens.borderWidth
                        border.color: Tokens.primary
                    }
                    contentItem: Text {
                        text: "恢复默认"
                        textFormat: Text.PlainText
                        color: Tokens.primary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                    }
                }
                Button {
                    objectName: "doneButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "完成"
                    font.family: Tokens.fontFamily
                    onClicked: root.close()
                    background: Rectangle {
                        radius: Tokens.radiusMedium
                        color: Tokens.primary
                    }
                    contentItem: Text {
                        text: "完成"
                        textFormat: Text.PlainText
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: Tokens.fontSizeBody
                        font.bold: true
                        font.family: Tokens.fontFamily
                    }
                }
            }
        }
    }

    // A drag down anywhere on the sheet but its scrolling settings moves it: past a quarter of its
    // height, or let go in a swipe down faster than 700 px/s, it closes; short of that it goes back.
    // The grip lies under the panel, whose buttons and switches keep their taps, and stays where
    // the sheet stands while the sheet follows the drag.
    Item {
        objectName: "settingsGrip"
        z: -1
        x: panel.x
        y: panel.y
        width: panel.width
        height: panel.height
        SheetDragHandler {
            id: sheetDrag
            sheetHeight: panel.height
            scope: panel
            onDismissed: root.close()
        }
    }
}
