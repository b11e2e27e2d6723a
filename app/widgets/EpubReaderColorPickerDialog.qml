pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// "选择颜色": the 38 preset colours, the one equal to the colour the dialog was opened with marked,
// and a preview of that colour with its hexadecimal value. A tap on a colour reports it and closes
// the dialog; "取消" or a tap outside closes it without a report. Open with show(colour).
Popup {
    id: root

    property color currentColor: "transparent"
    readonly property bool dark: Tokens.dark
    signal colorPicked(color colour)

    function show(colour: color) {
        root.currentColor = colour;
        // Each opening starts at rest at the top of the colours, wherever the last one was left.
        colours.cancelFlick();
        colours.contentY = 0;
        root.open();
    }

    parent: Overlay.overlay
    modal: true
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    padding: 0
    // Narrower on a phone too narrow for it, where the colours share what is left.
    width: Math.min(EpubReaderColorPicker.contentWidth() + 2 * EpubReaderColorPicker.inset(),
                    (root.parent ? root.parent.width : 400) - 2 * Tokens.spacingLarge)
    height: Math.min(title.height + column.implicitHeight + actions.height,
                     (root.parent ? root.parent.height : column.implicitHeight) - 2 * Tokens.spacingLarge)

    background: Rectangle {
        objectName: "colorPickerDialog"
        color: EpubReaderColorPicker.dialogBackground(root.dark)
        radius: EpubReaderColorPicker.dialogRadius()
    }

    Item {
        anchors.fill: parent

        Text {
            id: title
            x: EpubReaderColorPicker.inset()
            topPadding: EpubReaderColorPicker.inset()
            bottomPadding: Tokens.spacingLarge
            text: "选择颜色"
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.DemiBold
            font.family: Tokens.fontFamily
        }

        // The colours and the preview scroll when the dialog is taller than the window; the
        // inset around them, and the title's gap above them (the scroll area starts at the title's
        // text), leave room for the selected colour's glow, which would otherwise be cut off above
        // the top row.
        Flickable {
            id: colours
            objectName: "colorPickerBody"
            anchors.top: title.bottom
            anchors.topMargin: -title.bottomPadding
            anchors.bottom: actions.top
            width: parent.width
            contentHeight: column.y + column.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                x: EpubReaderColorPicker.inset()
                y: title.bottomPadding
                width: root.width - 2 * EpubReaderColorPicker.inset()
                spacing: Tokens.spacingLarge

                Grid {
                    id: grid
                    objectName: "colorGrid"
                    columns: EpubReaderColorPicker.columns()
                    spacing: EpubReaderColorPicker.gap()
                    // The cells share the content's whole width, as the preview bar below does.
                    readonly property real cell: (column.width - (grid.columns - 1) * grid.spacing) / grid.columns

                    Repeater {
                        model: EpubReaderColorPicker.presets()
                        delegate: Item {
                            id: swatch
                            required property color modelData
                            required property int index
                            readonly property bool selected: EpubReaderColorPicker.sameColor(swatch.modelData, root.currentColor)
                            objectName: "colorCell_" + swatch.index
                            width: grid.cell
                            height: grid.cell

                            ShadowOf {
                                visible: swatch.selected
                                target: circle
                                shadow: ({color: EpubReaderColorPicker.glow(swatch.modelData), x: 0, y: 0,
                                          blur: EpubReaderColorPicker.glowBlur(), spread: EpubReaderColorPicker.glowSpread()})
                                cornerRadius: circle.radius
                            }
                            Rectangle {
                                id: circle
                                width: swatch.width
                                height: swatch.height
                                radius: width / 2
                                color: swatch.modelData
                                border.width: EpubReaderColorPicker.cellBorder()
                                border.color: swatch.selected ? "white" : "transparent"
                            }
                            AppIcon {
                                anchors.centerIn: parent
                                visible: swatch.selected
                                objectName: "colorCheck"
                                name: "check"
                                size: EpubReaderColorPicker.checkSize()
                                color: "white"
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    root.colorPicked(swatch.modelData);
                                    root.close();
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "colorPreview"
                    width: column.width
                    height: EpubReaderColorPicker.previewHeight()
                    radius: EpubReaderColorPicker.previewRadius()
                    color: root.currentColor
                    border.width: EpubReaderColorPicker.previewBorderWidth()
                    border.color: EpubReaderColorPicker.previewBorder(root.dark)
                    Text {
                        anchors.centerIn: parent
                        objectName: "colorHex"
                        text: EpubReaderColorPicker.hexText(root.currentColor)
                        color: "white"
                        font.family: "monospace"
                        font.pixelSize: EpubReaderColorPicker.previewFontSize()
                        font.bold: true
                    }
                }
            }
        }

        // The action, 20 from the dialog's right and bottom edges.
        Item {
            id: actions
            anchors.bottom: parent.bottom
            width: parent.width
            height: cancel.implicitHeight + Tokens.spacingSmall + EpubReaderColorPicker.inset()
            Text {
                id: cancel
                objectName: "colorCancel"
                anchors.right: parent.right
                anchors.rightMargin: EpubReaderColorPicker.inset()
                anchors.bottom: parent.bottom
                anchors.bottomMargin: EpubReaderColorPicker.inset()
                text: "取消"
                color: EpubReaderColorPicker.cancelColor(root.dark)
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                padding: Tokens.spacingSmall
                // A text button: its press spreads ink from where it landed.
                InkRipple {
                    id: cancelInk
                    objectName: "colorCancelInk"
                    anchors.fill: parent
                    z: -1
                    radius: height / 2
                    color: Tokens.alpha(EpubReaderColorPicker.cancelColor(root.dark), 0.12)
                    opacity: 0
                }
                ParallelAnimation {
                    id: spreadCancelInk
                    NumberAnimation { target: cancelInk; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
                    NumberAnimation { target: cancelInk; property: "opacity"; to: 1; duration: Tokens.durationFast }
                }
                NumberAnimation {
                    id: fadeCancelInk
                    target: cancelInk
                    property: "opacity"
                    to: 0
                    duration: Tokens.durationMedium
                }
                MouseArea {
                    anchors.fill: parent
                    onPressed: mouse => {
                        fadeCancelInk.stop();
                        cancelInk.center = Qt.point(mouse.x, mouse.y);
                        spreadCancelInk.restart();
                    }
                    onReleased: fadeCancelInk.restart()
                    onCanceled: fadeCancelInk.restart()
                    onClicked: root.close()
                }
            }
        }
    }
}
