import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.TextReader

// The reader's floating control panel: a frosted capsule with the state on the left ("准备就绪",
// or the segment being read over a short bar) and the buttons on the right: stop (while reading),
// the export control and the main play/stop button. No button is ever greyed out; the controller
// answers a press it cannot take with a warning.
OptimizedFrostedGlass {
    id: root

    required property TtsTextReaderController controller
    readonly property bool reading: root.controller.isReading

    objectName: "controlPanel"
    borderRadius: Tokens.radiusPill
    padding: Tokens.spacingMedium
    implicitHeight: Tokens.buttonHeight + 2 * Tokens.spacingMedium

    // A small round button: a fill, an icon of the icon font in its colour, and the action.
    component IconButton: Rectangle {
        id: button
        property string iconName: ""
        property color iconColor: Tokens.text
        // Whether the second click of a double click is a press of its own. Not for a button its
        // first press turns into its opposite (a play that became a stop).
        property bool doubleClickPressesTwice: true
        signal pressed()

        implicitWidth: Tokens.controlSize
        implicitHeight: Tokens.controlSize
        radius: width / 2

        AppIcon {
            objectName: "iconButtonIcon"
            anchors.centerIn: parent
            name: button.iconName
            size: Tokens.iconSizeMedium + 4
            color: button.iconColor
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: button.pressed()
            // Handled, it keeps the second click from also counting as a click.
            onDoubleClicked: {
                if (button.doubleClickPressesTwice)
                    button.pressed()
            }
        }
    }

    RowLayout {
        width: parent.width
        height: parent.height
        spacing: Tokens.spacingMedium

        // The state: idle or reading.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Row {
                objectName: "idleInfo"
                visible: !root.reading
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: Tokens.spacingSmall
                AppIcon {
                    id: infoGlyph
                    anchors.verticalCenter: parent.verticalCenter
                    name: "info_outline"
                    size: Tokens.fontSizeMedium + 2
                    color: Tokens.primary
                }
                Text {
                    objectName: "panelStatus"
                    width: parent.width - infoGlyph.width - parent.spacing
                    text: "准备就绪"
                    elide: Text.ElideRight
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                }
            }
            Column {
                objectName: "progressInfo"
                visible: root.reading
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: Tokens.spacingTiny
                Text {
                    objectName: "panelProgressText"
                    width: parent.width
                    text: "播放中 " + root.controller.currentSegmentIndex + " / " + root.controller.totalSegments
                    elide: Text.ElideRight
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: Font.DemiBold
                    font.family: Tokens.fontFamily
                }
                ValueBar {
                    objectName: "panelProgressBar"
                    width: Math.min(parent.width, Tokens.contentWidthNarrow / 3)
                    value: root.controller.readingProgress
                }
            }
        }

        IconButton {
            objectName: "stopButton"
            visible: root.reading
            color: Tokens.wrong
            iconName: "stop"
            iconColor: "white"
            onPressed: root.controller.stop()
        }

        // The export control: a gauge while an export runs (spinning until the first segment was
        // requested), else the download button.
        Item {
            implicitWidth: Tokens.controlSize
            implicitHeight: Tokens.controlSize

            ValueRing {
                objectName: "exportGauge"
                anchors.fill: parent
                visible: root.controller.isExporting
                value: root.controller.exportProgress
                indeterminate: root.controller.exportProgress <= 0
            }
            IconButton {
                objectName: "exportButton"
                anchors.fill: parent
                visible: !root.controller.isExporting
                color: Tokens.alpha(Tokens.primary, 0.12)
                iconName: "download"
                iconColor: Tokens.primary
                onPressed: root.controller.exportFile()
            }
        }

        IconButton {
            objectName: "playButton"
            implicitWidth: Tokens.buttonHeight
            implicitHeight: Tokens.buttonHeight
            color: Tokens.primary
            iconName: root.reading ? "stop" : "play_arrow"
            iconColor: "white"
            doubleClickPressesTwice: false
            onPressed: root.reading ? root.controller.stop() : root.controller.play()
        }
    }
}
