pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordPronunciation

// Records the learner's pronunciation of `word` and uploads it. Its face follows the controller:
// uploading, else recording, else idle. Closing it while recording, or while its start is on its
// way, throws the recording away.
Popup {
    id: root
    ModulePalette { id: moduleColors; source: ":/word_pronunciation/palette.json" }

    required property WordPronunciationController controller
    // The look of the dialog's surfaces and texts, as its caller's.
    property bool isDarkMode: Tokens.dark
    property string word: ""

    objectName: "pronunciationRecordingDialog"
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    // Holds the keys while open: Escape and Back close it instead of reaching the page below.
    focus: true
    // At most 340 wide, 40 from the window's sides and 24 from its top and bottom.
    width: Math.min(340, (parent ? parent.width : 420) - 2 * 40)
    margins: 24
    padding: Tokens.spacingLarge

    property real pulse: 0
    readonly property string face: root.controller.isUploading ? "uploading"
                                   : (root.controller.isRecording ? "recording" : "idle")

    // The ring behind the microphone grows for a second and shrinks for the next.
    SequentialAnimation {
        running: root.face === "recording" && Motion.allowed
        loops: Animation.Infinite
        NumberAnimation { target: root; property: "pulse"; from: 0; to: 1; duration: Tokens.durationVeryLong }
        NumberAnimation { target: root; property: "pulse"; from: 1; to: 0; duration: Tokens.durationVeryLong }
    }

    // Each opening counts: the upload of a take finished in an earlier one (or in another panel's
    // dialog) still completes and is told, but closes only the opening it was finished in.
    property int opening: 0
    property int finishedIn: -1
    onAboutToShow: ++root.opening

    // Does nothing when neither a recording nor its start runs.
    onClosed: root.controller.cancelRecordingFromView()
    // Taken down while open (its panel's page or slot went), the popup is never closed: its
    // recording goes with it. A closed one leaves alone what another panel's dialog records.
    Component.onDestruction: {
        if (root.opened && root.controller)
            root.controller.cancelRecordingFromView();
    }

    Connections {
        target: root.controller
        function onRecordingDialogDone() {
            const mine = root.finishedIn === root.opening;
            root.finishedIn = -1;
            if (mine && root.opened)
                root.close();
        }
    }

    // The word, centred in a lightly tinted box across the dialog.
    component WordBox: Rectangle {
        id: box
        property string word
        implicitHeight: wordText.implicitHeight + 2 * Tokens.spacingMedium
        radius: Tokens.radiusMedium
        color: Tokens.alpha(Tokens.primary, 0.08)
        Text {
            id: wordText
            objectName: "recordingDialogWord"
            anchors.centerIn: parent
            width: box.width - 2 * Tokens.spacingMedium
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: box.word
            textFormat: Text.PlainText
            font.pixelSize: Tokens.fontSizeMedium
            font.bold: true
            color: Tokens.primary
        }
    }

    // The header's small round close button: the icon on a tinted circle of its own, deeper on
    // hover and press.
    component CloseButton: KitToolButton {
        id: closeButton
        implicitWidth: 32
        implicitHeight: 32
        padding: 0
        iconName: "close"
        iconSize: Tokens.iconSizeSmall
        background: Rectangle {
            radius: height / 2
            color: Tokens.alpha(closeButton.tone, closeButton.down ? 0.28 : closeButton.hovered ? 0.2 : 0.12)
        }
    }

    // The round microphone of the idle face, over its soft shadow in the primary colour.
    component StartButton: Item {
        id: start
        signal tapped()
        implicitWidth: 72
        implicitHeight: 72
        ShadowOf {
            target: startFace
            shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 4, blur: 12, spread: 0})
            cornerRadius: startFace.radius
        }
        Rectangle {
            id: startFace
            objectName: "recordingStartButton"
            anchors.fill: parent
            radius: height / 2
            color: Tokens.primary
            AppIcon { objectName: "recordingStartIcon"; anchors.centerIn: parent; name: "mic"; size: 30; color: "white" }
            TapHandler { onTapped: start.tapped() }
        }
    }

    // MM:SS with every digit in a cell of the widest digit's width, so the figures do not jump as
    // the seconds tick (the fonts' own tabular figures are out of reach here). The cells are
    // measured in the font of a hidden text of the same face, which follows the learner's text
    // size as the digits themselves do.
    component ElapsedTime: Row {
        id: elapsed
        property string text
        // Read through the metrics' font, so that the cells follow a change of size.
        readonly property real digitWidth: elapsedMetrics.font.pixelSize > 0
                                           ? Math.max(...Array.from("0123456789", digit => elapsedMetrics.advanceWidth(digit))) : 0
        Text {
            id: digitFace
            visible: false
            text: "0"
            font.pixelSize: Tokens.fontSizeDisplay
            font.bold: true
        }
        FontMetrics {
            id: elapsedMetrics
            font: digitFace.font
        }
        Repeater {
            model: elapsed.text.split("")
            delegate: Text {
                required property string modelData
                objectName: "recordingElapsedFigure"
                width: /[0-9]/.test(modelData) ? elapsed.digitWidth : implicitWidth
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                textFormat: Text.PlainText
                font.pixelSize: Tokens.fontSizeDisplay
                font.bold: true
                color: moduleColors.color("dialogText", root.isDarkMode)
            }
        }
    }

    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: moduleColors.color("dialogSurface", root.isDarkMode)
    }

    // No taller than the window (less its margins): on a short one the body scrolls inside it.
    // (No ids in here: the popup defers its content item.)
    contentItem: Flickable {
        objectName: "recordingDialogBody"
        implicitHeight: contentHeight
        contentWidth: width
        contentHeight: contentItem.childrenRect.height
        interactive: contentHeight > height + 0.5
        boundsBehavior: Flickable.StopAtBounds
        clip: interactive

        ColumnLayout {
            width: parent.width
            spacing: Tokens.spacingMedium
            focus: true
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
                    event.accepted = true;
                    root.close();
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Text {
                    Layout.fillWidth: true
                    text: "录制发音"
                    font.pixelSize: Tokens.fontSizeTitle
                    font.bold: true
                    color: moduleColors.color("dialogText", root.isDarkMode)
                }
                CloseButton {
                    objectName: "recordingDialogClose"
                    tone: moduleColors.color("dialogHint", root.isDarkMode)
                    onClicked: root.close()
                }
            }
            WordBox {
                Layout.fillWidth: true
                word: root.word
            }

            // Idle.
            ColumnLayout {
                visible: root.face === "idle"
                Layout.alignment: Qt.AlignHCenter
                spacing: Tokens.spacingXLarge
                StartButton {
                    Layout.alignment: Qt.AlignHCenter
                    onTapped: root.controller.startRecordingFromView()
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "点击开始录音"
                    font.pixelSize: Tokens.fontSizeSmall
                    color: moduleColors.color("dialogHint", root.isDarkMode)
                }
            }

            // Recording: the pulse, 8 below it the time, 24 below that the buttons.
            ColumnLayout {
                visible: root.face === "recording"
                Layout.alignment: Qt.AlignHCenter
                spacing: 0
                Item {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 80
                    implicitHeight: 80
                    Rectangle {
                        anchors.centerIn: parent
                        width: 70 + 10 * root.pulse
                        height: width
                        radius: width / 2
                        color: Tokens.alpha(Tokens.recording, 0.1)
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: 60
                        height: 60
                        radius: Tokens.radiusPill
                        color: Tokens.alpha(Tokens.recording, 0.1)
                        AppIcon { anchors.centerIn: parent; name: "mic"; size: 30; color: Tokens.recording }
                    }
                }
                ElapsedTime {
                    objectName: "recordingElapsed"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: Tokens.spacingSmall
                    text: root.controller.recordingDurationText
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: Tokens.spacingXXLarge
                    spacing: Tokens.spacingMedium
                    KitButton {
                        objectName: "reRecordButton"
                        // A third of the row, and never narrower than its label (a third of a
                        // phone's row is too narrow for it at a large text size).
                        Layout.preferredWidth: Math.max(implicitWidth, (parent.width - Tokens.spacingMedium) / 3)
                        kind: "text"
                        text: "重录"
                        onClicked: root.controller.cancelRecordingFromView()
                    }
                    KitButton {
                        objectName: "finishRecordingButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        text: "完成录音"
                        onClicked: {
                            root.finishedIn = root.opening;
                            root.controller.finishRecordingFromView();
                        }
                    }
                }
            }

            // Uploading.
            ColumnLayout {
                visible: root.face === "uploading"
                Layout.fillWidth: true
                spacing: 0
                Item {
                    Layout.fillWidth: true
                    implicitHeight: 60
                    LoadingAnimation { anchors.centerIn: parent; size: 1 }
                }
                Item { implicitHeight: 16 }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "正在上传..."
                    font.pixelSize: Tokens.fontSizeBody
                    color: moduleColors.color("dialogText", root.isDarkMode)
                }
                Item { implicitHeight: 12 }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 4
                    radius: Tokens.radiusTiny
                    color: moduleColors.color("progressTrack", root.isDarkMode)
                    Rectangle {
                        width: parent.width * Math.max(0, Math.min(1, root.controller.uploadProgress))
                        height: parent.height
                        radius: Tokens.radiusTiny
                        color: Tokens.primary
                    }
                }
            }
        }
    }
}
