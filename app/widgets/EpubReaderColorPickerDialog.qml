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
        root.open();
    }

    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    padding: Tokens.spacingLarge
    width: EpubReaderColorPicker.contentWidth() + 2 * root.padding
    height: Math.min(column.implicitHeight + 2 * root.padding, (root.parent ? root.parent.height : column.implicitHeight) - 2 * Tokens.spacingLarge)

    background: Rectangle {
        objectName: "colorPickerDialog"
        color: EpubReaderColorPicker.dialogBackground(root.dark)
        radius: EpubReaderColorPicker.dialogRadius()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: EpubReaderColorPicker.contentWidth()
            spacing: Tokens.spacingLarge

            Text {
                text: "选择颜色"
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.DemiBold
                font.family: Tokens.fontFamily
            }

            Grid {
                id: grid
                objectName: "colorGrid"
                columns: EpubReaderColorPicker.columns()
                spacing: EpubReaderColorPicker.gap()
                readonly property real cell: Math.floor((column.width - (grid.columns - 1) * grid.spacing) / grid.columns)

                Repeater {
                    model: EpubReaderColorPicker.presets()
                    delegate: Rectangle {
                        id: swatch
                        required property color modelData
                        required property int index
                        readonly property bool selected: EpubReaderColorPicker.sameColor(swatch.modelData, root.currentColor)
                        objectName: "colorCell_" + swatch.index
                        width: grid.cell
                        height: grid.cell
                        radius: width / 2
                        color: swatch.modelData
                        border.width: EpubReaderColorPicker.cellBorder()
                        border.color: swatch.selected ? "white" : "transparent"

                        Rectangle {
                            anchors.centerIn: parent
                            visible: swatch.selected
                            z: -1
                            width: parent.width + 4
                            height: width
                            radius: width / 2
                            color: EpubReaderColorPicker.glow(swatch.modelData)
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

            Item {
                width: column.width
                height: cancel.implicitHeight
                Text {
                    id: cancel
                    objectName: "colorCancel"
                    anchors.right: parent.right
                    text: "取消"
                    color: EpubReaderColorPicker.cancelColor(root.dark)
                    font.pixelSize: Tokens.fontSizeBody
                    font.family: Tokens.fontFamily
                    padding: Tokens.spacingSmall
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.close()
                    }
                }
            }
        }
    }
}
