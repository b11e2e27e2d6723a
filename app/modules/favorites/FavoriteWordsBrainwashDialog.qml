pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Favorites

// The control panel of looped listening: the words, repeats and speed, start, pause, resume and
// stop, and the progress while it plays. Holds no state: everything comes from the controller.
Popup {
    id: root
    objectName: "brainwashDialog"

    required property FavoriteWordsController controller
    readonly property var view: root.controller.brainwashView
    readonly property bool isOn: root.view.isOn

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(360, (parent ? parent.width : 360) - 32)
    // No taller than the window: on a short one the settings scroll and the buttons stay in reach.
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 32)
    modal: true
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    padding: Tokens.spacingXLarge
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: Tokens.popup
    }

    // A label too long for its row beside the value (a phone at a large text size) wraps rather
    // than draw over the value.
    component SettingLabel: Text {
        wrapMode: Text.Wrap
        font.pixelSize: Tokens.fontSizeMedium
        font.bold: true
        font.family: Tokens.fontFamily
        color: Tokens.text
    }

    // A slider's value over its handle while the handle is held.
    component ValueBubble: Rectangle {
        id: bubble
        property string text
        readonly property Slider slider: bubble.parent as Slider
        visible: bubble.slider !== null && bubble.slider.pressed
        z: 1
        x: bubble.slider ? bubble.slider.leftPadding + bubble.slider.visualPosition * bubble.slider.availableWidth - bubble.width / 2 : 0
        y: -bubble.height - Tokens.spacingTiny
        width: bubbleText.implicitWidth + 2 * Tokens.spacingSmall
        height: bubbleText.implicitHeight + Tokens.spacingTiny
        radius: height / 2
        color: Tokens.primary
        Text {
            id: bubbleText
            anchors.centerIn: parent
            text: bubble.text
            font.pixelSize: Tokens.fontSizeCaption
            font.bold: true
            font.family: Tokens.fontFamily
            color: "white"
        }
    }

    component LanguageBox: Rectangle {
        id: languageBox
        required property string label
        required property string word
        required property bool speaking
        required property color tone
        // The Russian box: a single word stays on one line, drawn smaller (down to the caption
        // size) when it is too long for the box rather than broken or cut; a phrase, like the
        // translation, wraps onto two lines.
        property bool keepsWordsWhole: false
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: boxColumn.implicitHeight + 2 * Tokens.spacingMedium
        radius: Tokens.radiusMedium
        color: languageBox.speaking ? languageBox.tone : Tokens.alpha(languageBox.tone, 0.1)
        ColumnLayout {
            id: boxColumn
            anchors.fill: parent
            anchors.margins: Tokens.spacingMedium
            spacing: Tokens.spacingTiny
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: Tokens.spacingTiny
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: languageBox.label
                    font.pixelSize: Tokens.fontSizeCaption
                    font.bold: true
                    color: languageBox.speaking ? "white" : languageBox.tone
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: languageBox.speaking
                    name: "volume_up"
                    size: Tokens.fontSizeCaption + 2
                    color: "white"
                }
            }
            Text {
                readonly property bool oneWord: languageBox.keepsWordsWhole && !/\s/.test(languageBox.word)
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: languageBox.word
                wrapMode: oneWord ? Text.NoWrap : Text.Wrap
                fontSizeMode: oneWord ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: Tokens.fontSizeCaption
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: languageBox.speaking
                font.family: Tokens.fontFamily
                color: languageBox.speaking ? "white" : Tokens.text
            }
        }
    }

    // Each opening starts at the top, not where the last one was scrolled.
    onAboutToShow: {
        body.cancelFlick()
        body.contentY = body.originY
    }

    ColumnLayout {
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        spacing: Tokens.spacingLarge
        // Back closes the dialog as Escape does; looped listening goes on.
        focus: true
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
                event.accepted = true
                root.close()
            }
        }

        Flickable {
            id: body
            objectName: "brainwashBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: bodyColumn.implicitHeight
            contentHeight: bodyColumn.implicitHeight
            interactive: body.contentHeight > body.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: bodyColumn
                width: body.width
                spacing: Tokens.spacingLarge

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingMedium
                    AppIcon {
                        objectName: "brainwashIcon"
                        Layout.alignment: Qt.AlignTop
                        name: "psychology"
                        size: Tokens.glyphSizeLarge
                        color: Tokens.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Tokens.spacingTiny
                        Text {
                            objectName: "brainwashTitle"
                            Layout.fillWidth: true
                            text: root.view.title
                            wrapMode: Text.Wrap
                            font.pixelSize: Tokens.fontSizeTitle
                            font.bold: true
                            font.family: Tokens.fontFamily
                            color: Tokens.text
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "自动循环播放俄语和中文释义，帮助你在放松状态下记住收藏的单词。"
                            wrapMode: Text.Wrap
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                            color: Tokens.secondaryText
                        }
                    }
                    Rectangle {
                        objectName: "brainwashClose"
                        Layout.alignment: Qt.AlignTop
                        width: 28
                        height: 28
                        radius: height / 2
                        color: Tokens.alpha(Tokens.text, 0.08)
                        AppIcon {
                            anchors.centerIn: parent
                            name: "close"
                            size: Tokens.fontSizeSmall + 4
                            color: Tokens.secondaryText
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.close()
                        }
                    }
                }

                // Progress, while looped listening is on.
                Rectangle {
                    objectName: "progressCard"
                    Layout.fillWidth: true
                    visible: root.isOn
                    implicitHeight: progressColumn.implicitHeight + 2 * Tokens.spacingMedium
                    radius: Tokens.radiusLarge
                    color: Tokens.alpha(Tokens.primary, 0.06)
                    ColumnLayout {
                        id: progressColumn
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        spacing: Tokens.spacingSmall
                        Text {
                            objectName: "preparingText"
                            Layout.fillWidth: true
                            visible: !root.view.hasWord
                            horizontalAlignment: Text.AlignHCenter
                            text: "正在为你准备洗脑训练，请稍候…"
                            font.pixelSize: Tokens.fontSizeBody
                            font.family: Tokens.fontFamily
                            color: Tokens.secondaryText
                        }
                        // The position at the left, "屏幕常亮" and the repeat at the right; where they do
                        // not fit on one line (a phone at a large text size, "20/45" and "1/10次"),
                        // "屏幕常亮" goes under the repeat rather than the texts running into each other.
                        GridLayout {
                            id: topLine
                            Layout.fillWidth: true
                            visible: root.view.hasWord
                            readonly property bool oneLine: positionText.implicitWidth + repeatText.implicitWidth + topLine.columnSpacing
                                + (wakelockBadge.visible ? wakelockBadge.implicitWidth + topLine.columnSpacing : 0) <= topLine.width
                            columnSpacing: Tokens.spacingTiny
                            rowSpacing: 2
                            Text {
                                id: positionText
                                objectName: "positionText"
                                Layout.row: 0
                                Layout.column: 0
                                Layout.fillWidth: true
                                text: root.view.positionText
                                font.pixelSize: Tokens.fontSizeSmall
                                font.bold: true
                                color: Tokens.primary
                            }
                            Row {
                                id: wakelockBadge
                                objectName: "wakelockBadge"
                                Layout.row: topLine.oneLine ? 0 : 1
                                Layout.column: topLine.oneLine ? 1 : 2
                                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                                visible: root.view.wakelock
                                spacing: 2
                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "screen_lock_portrait"
                                    size: Tokens.fontSizeCaption + 2
                                    color: Tokens.secondaryText
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "屏幕常亮"
                                    font.pixelSize: Tokens.fontSizeCaption
                                    font.family: Tokens.fontFamily
                                    color: Tokens.secondaryText
                                }
                            }
                            Text {
                                id: repeatText
                                objectName: "repeatText"
                                Layout.row: 0
                                Layout.column: 2
                                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                                text: root.view.repeatText
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                                color: Tokens.secondaryText
                            }
                        }
                        // A thin line: the share of the queue played.
                        Rectangle {
                            objectName: "progressBar"
                            Layout.fillWidth: true
                            visible: root.view.hasWord
                            implicitHeight: 4
                            radius: height / 2
                            color: Tokens.alpha(Tokens.primary, 0.15)
                            Rectangle {
                                width: parent.width * Math.max(0, Math.min(1, root.view.progress))
                                height: parent.height
                                radius: parent.radius
                                color: Tokens.primary
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            visible: root.view.hasWord
                            spacing: Tokens.spacingSmall
                            LanguageBox {
                                objectName: "russianBox"
                                keepsWordsWhole: true
                                label: "俄"
                                word: root.view.russian
                                speaking: root.view.playingRussian
                                tone: Tokens.primary
                            }
                            LanguageBox {
                                objectName: "chineseBox"
                                label: "中"
                                word: root.view.chinese
                                speaking: !root.view.playingRussian
                                tone: Tokens.secondary
                            }
                        }
                    }
                }

                // Settings.
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: settingsColumn.implicitHeight + 2 * Tokens.spacingMedium
                    radius: Tokens.radiusLarge
                    color: Tokens.alpha(Tokens.text, 0.03)
                    border.width: Tokens.borderWidth
                    border.color: Tokens.border
                    ColumnLayout {
                        id: settingsColumn
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        spacing: Tokens.spacingSmall

                        RowLayout {
                            Layout.fillWidth: true
                            AppIcon { name: "checklist"; size: Tokens.fontSizeTitle + 4; color: Tokens.primary }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                SettingLabel { text: "训练词条" }
                                Text {
                                    objectName: "selectionText"
                                    Layout.fillWidth: true
                                    text: root.view.selectionText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Tokens.fontSizeSmall
                                    font.family: Tokens.fontFamily
                                    color: Tokens.secondaryText
                                }
                            }
                            Item { Layout.fillWidth: true }
                            KitButton {
                                objectName: "manageButton"
                                kind: "tonal"
                                text: "管理"
                                enabled: !root.isOn
                                onClicked: selectorSheet.showBrainwashWordSelectorSheet(root.controller.brainwashSelection(),
                                                              root.controller.brainwashSelectorItems(), "选择要洗脑的收藏单词")
                            }
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            AppIcon { name: "repeat"; size: Tokens.fontSizeMedium + 4; color: Tokens.primary }
                            SettingLabel { Layout.fillWidth: true; text: "每个单词重复次数" }
                            Text {
                                objectName: "repeatCountText"
                                text: root.view.repeatCountText
                                font.pixelSize: Tokens.fontSizeBody
                                font.bold: true
                                font.family: Tokens.fontFamily
                                color: Tokens.primary
                            }
                        }
                        KitSlider {
                            objectName: "repeatSlider"
                            Layout.fillWidth: true
                            from: 1
                            to: 10
                            stepSize: 1
                            snapMode: Slider.SnapAlways
                            enabled: !root.isOn
                            value: root.controller.brainwashRepeatCount
                            onMoved: root.controller.brainwashRepeatCount = Math.round(value)
                            ValueBubble {
                                objectName: "repeatSliderLabel"
                                text: Math.round(parent.value) + " 次"
                            }
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            AppIcon { name: "speed"; size: Tokens.fontSizeMedium + 4; color: Tokens.primary }
                            SettingLabel { Layout.fillWidth: true; text: "播放速度" }
                            Text {
                                objectName: "speedText"
                                text: root.view.speedText
                                font.pixelSize: Tokens.fontSizeBody
                                font.bold: true
                                color: Tokens.primary
                            }
                        }
                        KitSlider {
                            objectName: "speedSlider"
                            Layout.fillWidth: true
                            from: 0.5
                            to: 2.0
                            stepSize: 0.1
                            snapMode: Slider.SnapAlways
                            value: root.controller.brainwashPlaybackSpeed
                            onMoved: root.controller.brainwashPlaybackSpeed = Math.round(value * 10) / 10
                            ValueBubble {
                                objectName: "speedSliderLabel"
                                text: (Math.round(parent.value * 10) / 10).toFixed(1) + "x"
                            }
                        }
                    }
                }

            }
        }

        // 稍后再说 at the left end, the actions at the right; where the dialog is too narrow for
        // them side by side (a phone at a large text size) 稍后再说 takes a line above the actions
        // instead of pushing them past the dialog's edge.
        GridLayout {
            id: footer
            Layout.fillWidth: true
            columns: later.implicitWidth + footer.columnSpacing + actionsRow.implicitWidth <= root.availableWidth ? 2 : 1
            columnSpacing: Tokens.spacingSmall
            rowSpacing: Tokens.spacingTiny
            KitButton {
                id: later
                objectName: "laterButton"
                kind: "text"
                tone: Tokens.secondaryText
                text: "稍后再说"
                onClicked: root.close()
            }
            RowLayout {
                id: actionsRow
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                Item { Layout.fillWidth: true }
                KitButton {
                    objectName: "stopButton"
                    visible: root.isOn
                    kind: "text"
                    tone: Tokens.error
                    text: "停止"
                    onClicked: {
                        root.controller.stopBrainwash()
                        root.close()
                    }
                }
                KitButton {
                    objectName: "pauseResumeButton"
                    visible: root.isOn
                    iconName: root.view.paused ? "play_arrow" : "pause"
                    text: root.view.paused ? "继续播放" : "暂停播放"
                    onClicked: root.controller.pauseOrResumeBrainwash()
                }
                KitButton {
                    objectName: "startButton"
                    visible: !root.isOn
                    iconName: "play_arrow"
                    text: "开始洗脑"
                    onClicked: root.controller.startBrainwashFromDialog()
                }
            }
        }
    }

    BrainwashWordSelectorSheet {
        id: selectorSheet
        onConfirmed: positions => root.controller.applyBrainwashSelection(positions)
    }
}
