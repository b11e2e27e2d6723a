pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.Favorites
import Zorkamo.WordWidgets
import Zorkamo.VocabularyLearning

// The brainwash loop's dialog: with the loop off it sets up a run (cards, repeats, speed) and
// starts it; with the loop on it shows the card, repeat and language sounding now and pauses,
// resumes or stops it. Closing it never stops the loop.
Popup {
    id: root
    objectName: "brainwashSettingsDialog"

    required property FlashcardController controller
    readonly property FlashcardBrainwashService loop: root.controller.brainwash
    readonly property bool isOn: root.loop.isBrainwashMode
    readonly property int cardCount: root.controller.cardCount
    readonly property var shownCard: root.loop.brainwashCurrentWordIndex < root.cardCount
        ? root.controller.cardAt(root.loop.brainwashCurrentWordIndex) : ({})
    readonly property var status: root.loop.status

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(360, parent ? parent.width - 2 * Tokens.spacingLarge : 360)
    // No taller than the window: on a short one the settings scroll and the buttons stay in reach.
    height: Math.min(implicitHeight, parent ? parent.height - 2 * Tokens.spacingLarge : implicitHeight)
    modal: true
    // Holds the keys while open: Escape and Back close it instead of reaching the page below.
    focus: true
    padding: Tokens.spacingLarge
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: Tokens.card
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(Tokens.border, 0.5)
    }

    Connections {
        target: root.loop
        function onFinishedAll() { root.close() }
    }

    // Each opening starts at the top, not where the last one was scrolled.
    onAboutToShow: {
        body.cancelFlick()
        body.contentY = body.originY
    }

    // A plain child rather than the contentItem, so that the scrolled body can be reset by its id.
    ColumnLayout {
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        spacing: Tokens.spacingMedium
        focus: true
        // The word sheet opened over it closes first (it takes no keys of its own).
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
                event.accepted = true
                if (selector.opened)
                    selector.close()
                else
                    root.close()
            }
        }

        // Header, progress and settings scroll; the footer's buttons stay under them.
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
                spacing: Tokens.spacingMedium

                // Header.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    VocabularyIcon { name: "psychology"; size: 28; color: Tokens.primary }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Tokens.spacingTiny
                        Text {
                            objectName: "brainwashTitle"
                            Layout.fillWidth: true
                            text: root.isOn ? "闪卡洗脑训练中" : "闪卡洗脑训练"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeMedium
                            font.bold: true
                            color: Tokens.text
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "对当前学习集中的单词进行循环播放，适合边刷题边听或放松时记忆。"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                            color: Tokens.secondaryText
                        }
                    }
                    Rectangle {
                        objectName: "brainwashClose"
                        Layout.alignment: Qt.AlignTop
                        width: 32
                        height: 32
                        radius: width / 2
                        color: Tokens.alpha(Tokens.secondaryText, 0.12)
                        VocabularyIcon { anchors.centerIn: parent; name: "close"; size: 18; color: Tokens.secondaryText }
                        MouseArea { anchors.fill: parent; onClicked: root.close() }
                    }
                }

                // Progress, while the loop is on.
                ProgressPanel {
                    objectName: "brainwashProgress"
                    visible: root.isOn
                    Layout.fillWidth: true
                    Text {
                        objectName: "brainwashPreparing"
                        visible: root.shownCard.word === undefined
                        Layout.fillWidth: true
                        text: "正在为你准备洗脑训练，请稍候…"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: Tokens.secondaryText
                    }
                    RowLayout {
                        visible: root.shownCard.word !== undefined
                        Layout.fillWidth: true
                        Text {
                            objectName: "brainwashPosition"
                            text: (root.loop.brainwashCurrentWordIndex + 1) + "/" + root.cardCount
                            textFormat: Text.PlainText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                            font.bold: true
                            color: Tokens.primary
                        }
                        Item { Layout.fillWidth: true }
                        RowLayout {
                            objectName: "brainwashWakelock"
                            visible: root.status.isWakelockEnabled ?? false
                            spacing: Tokens.spacingTiny
                            VocabularyIcon { name: "screen_lock_portrait"; size: 14; color: Tokens.materialRight }
                            Text {
                                text: "屏幕常亮"
                                textFormat: Text.PlainText
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeCaption
                                color: Tokens.materialRight
                            }
                        }
                        Text {
                            objectName: "brainwashRepeat"
                            text: (root.loop.brainwashCurrentRepeat + 1) + "/" + root.loop.brainwashRepeatCount + "次"
                            textFormat: Text.PlainText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            color: Tokens.secondaryText
                        }
                    }
                    Rectangle {
                        visible: root.shownCard.word !== undefined
                        Layout.fillWidth: true
                        height: 4
                        radius: Tokens.radiusTiny
                        color: Tokens.alpha(Tokens.primary, 0.15)
                        Rectangle {
                            readonly property int length: root.status.totalLength ?? 0
                            width: length < 1 ? 0 : parent.width * Math.min(1, (root.status.currentIndex ?? 0) / length)
                            height: parent.height
                            radius: parent.radius
                            color: Tokens.primary
                        }
                    }
                    RowLayout {
                        visible: root.shownCard.word !== undefined
                        Layout.fillWidth: true
                        spacing: Tokens.spacingSmall
                        LanguageTile {
                            objectName: "brainwashRussianTile"
                            label: "俄"
                            text: root.shownCard.word ?? ""
                            speaking: root.loop.brainwashIsPlayingRussian
                            tone: Tokens.primary
                            russian: true
                        }
                        LanguageTile {
                            objectName: "brainwashChineseTile"
                            label: "中"
                            text: root.shownCard.translation ?? ""
                            speaking: !root.loop.brainwashIsPlayingRussian
                            tone: Tokens.secondary
                        }
                    }
                }

                // Settings.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    VocabularyIcon { name: "checklist"; size: 20; color: Tokens.primary }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Caption { text: "训练词条" }
                        Text {
                            objectName: "brainwashSelectedLine"
                            // Lets the column take the row's free width, so that "管理" sits at the right.
                            Layout.fillWidth: true
                            text: "已选择 " + root.loop.brainwashSelectedCount + " / " + root.cardCount + " 个"
                            textFormat: Text.PlainText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                            color: Tokens.secondaryText
                        }
                    }
                    KitButton {
                        objectName: "brainwashManage"
                        kind: "tonal"
                        text: "管理"
                        enabled: !root.isOn
                        onClicked: selector.showBrainwashWordSelectorSheet(root.controller.getBrainwashSelectedIndices(), root.controller.brainwashItems(), "选择要洗脑的单词")
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    VocabularyIcon { name: "repeat"; size: 20; color: Tokens.primary }
                    Caption { text: "次数"; Layout.fillWidth: true }
                    Text {
                        objectName: "brainwashRepeatValue"
                        text: root.loop.brainwashRepeatCount + "次"
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        font.bold: true
                        color: Tokens.text
                    }
                }
                KitSlider {
                    objectName: "brainwashRepeatSlider"
                    Layout.fillWidth: true
                    from: 1
                    to: 10
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    enabled: !root.isOn
                    value: root.loop.brainwashRepeatCount
                    valueLabel: Math.round(value) + "次"
                    onMoved: root.controller.setBrainwashRepeatCount(Math.round(value))
                }
                RowLayout {
                    Layout.fillWidth: true
                    VocabularyIcon { name: "speed"; size: 20; color: Tokens.primary }
                    Caption { text: "速度"; Layout.fillWidth: true }
                    Text {
                        objectName: "brainwashSpeedValue"
                        text: root.loop.brainwashPlaybackSpeed.toFixed(1) + "x"
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        font.bold: true
                        color: Tokens.text
                    }
                }
                KitSlider {
                    objectName: "brainwashSpeedSlider"
                    Layout.fillWidth: true
                    from: 0.5
                    to: 2.0
                    stepSize: 0.1
                    snapMode: Slider.SnapAlways
                    value: root.loop.brainwashPlaybackSpeed
                    valueLabel: value.toFixed(1) + "x"
                    onMoved: root.controller.setBrainwashPlaybackSpeed(Math.round(value * 10) / 10)
                }
                // Centred; where the four do not fit on one line (a narrow phone at a large
                // text size) they go two to a line rather than past the dialog's edge.
                GridLayout {
                    id: chips
                    readonly property real chipsWidth: 4 * chipProbe.implicitWidth + 3 * chips.columnSpacing
                    Layout.alignment: Qt.AlignHCenter
                    columns: chips.chipsWidth <= bodyColumn.width ? 4 : 2
                    columnSpacing: Tokens.spacingSmall
                    rowSpacing: Tokens.spacingSmall
                    SpeedChip {
                        id: chipProbe
                        visible: false
                        modelData: ({ label: "极速", speed: 0 })
                        loop: root.loop
                        controller: root.controller
                    }
                    LayoutRepeater {
                        model: [{ label: "慢速", speed: 0.75 }, { label: "正常", speed: 1.0 }, { label: "快速", speed: 1.25 }, { label: "极速", speed: 1.5 }]
                        delegate: SpeedChip { loop: root.loop; controller: root.controller }
                    }
                }
            }
        }

        // Footer.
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
                objectName: "brainwashLater"
                text: "稍后再说"
                kind: "text"
                tone: Tokens.secondaryText
                onClicked: root.close()
            }
            RowLayout {
                id: actionsRow
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                Item { Layout.fillWidth: true }
                KitButton {
                    objectName: "brainwashStop"
                    visible: root.isOn
                    text: "停止"
                    kind: "text"
                    tone: Tokens.materialWrong
                    onClicked: {
                        root.controller.stopBrainwash()
                        root.close()
                    }
                }
                KitButton {
                    objectName: "brainwashPauseResume"
                    visible: root.isOn
                    text: root.loop.isBrainwashPaused ? "继续播放" : "暂停播放"
                    iconName: root.loop.isBrainwashPaused ? "play_arrow" : "pause"
                    onClicked: root.loop.isBrainwashPaused ? root.controller.resumeBrainwash() : root.controller.pauseBrainwash()
                }
                KitButton {
                    objectName: "brainwashStart"
                    visible: !root.isOn
                    text: "开始洗脑"
                    iconName: "play_arrow"
                    onClicked: root.controller.startBrainwash(root.controller.getBrainwashSelectedIndices())
                }
            }
        }
    }

    BrainwashWordSelectorSheet {
        id: selector
        onConfirmed: positions => root.controller.setBrainwashSelectedIndices(positions)
    }

    // A speed preset under the slider.
    component SpeedChip: Rectangle {
        id: chip
        required property var modelData
        required property FlashcardBrainwashService loop
        required property FlashcardController controller
        readonly property bool chosen: Math.abs(chip.loop.brainwashPlaybackSpeed - chip.modelData.speed) < 0.01
        objectName: "brainwashChip_" + chip.modelData.label
        implicitWidth: chipText.implicitWidth + 2 * Tokens.spacingMedium
        implicitHeight: chipText.implicitHeight + Tokens.spacingSmall
        radius: height / 2
        color: chip.chosen ? Tokens.primary : Tokens.alpha(Tokens.primary, 0.08)
        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.modelData.label
            textFormat: Text.PlainText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
            font.weight: chip.chosen ? Font.DemiBold : Font.Normal
            color: chip.chosen ? "white" : Tokens.primary
        }
        MouseArea { anchors.fill: parent; onClicked: chip.controller.setBrainwashPlaybackSpeed(chip.modelData.speed) }
    }

    // The tinted panel of the loop's progress; its children stack in a column.
    component ProgressPanel: Rectangle {
        id: panel
        default property alias content: panelColumn.data
        implicitHeight: panelColumn.implicitHeight + 2 * Tokens.spacingMedium
        radius: Tokens.radiusLarge
        color: Tokens.alpha(Tokens.primary, 0.06)
        ColumnLayout {
            id: panelColumn
            x: Tokens.spacingMedium
            y: Tokens.spacingMedium
            width: panel.width - 2 * Tokens.spacingMedium
            spacing: Tokens.spacingSmall
        }
    }

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeBody
        color: Tokens.text
    }

    component LanguageTile: Rectangle {
        id: tile
        property string label
        property string text
        property bool speaking
        property color tone
        property bool russian: false
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: tileColumn.implicitHeight + 2 * Tokens.spacingSmall
        radius: Tokens.radiusMedium
        color: tile.speaking ? tile.tone : Tokens.alpha(tile.tone, 0.08)
        ColumnLayout {
            id: tileColumn
            x: Tokens.spacingSmall
            y: Tokens.spacingSmall
            width: tile.width - 2 * Tokens.spacingSmall
            spacing: Tokens.spacingTiny
            Row {
                spacing: Tokens.spacingTiny
                Text {
                    text: tile.label
                    textFormat: Text.PlainText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                    color: tile.speaking ? "white" : tile.tone
                }
                VocabularyIcon { visible: tile.speaking; name: "volume_up"; size: 14 }
            }
            Text {
                objectName: tile.objectName + "Text"
                Layout.fillWidth: true
                text: tile.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: tile.russian ? WordWidgetRules.russianFontFamily : Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                font.bold: tile.speaking
                color: tile.speaking ? "white" : Tokens.text
            }
        }
    }
}
