pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Handwriting

// The brush sheets: size, ink and opacity. Each stays open after a choice and follows the value.
Popup {
    id: root

    required property HandwritingPracticeController controller
    property string shown: ""
    // How far a drag by the title has pulled the sheet down.
    property real dragOffset: 0

    function openSheet(name: string) {
        root.dragOffset = 0
        root.shown = name
        root.open()
    }

    objectName: "practiceSheet"
    parent: Overlay.overlay
    modal: true
    dim: true
    // Takes the keyboard focus as it opens, so that Escape (going back) closes the sheet, not the page.
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    width: parent ? parent.width : 400
    x: 0
    y: (parent ? parent.height : 600) - height + root.dragOffset
    padding: Tokens.spacingXXLarge
    height: popupColumn.implicitHeight + root.topPadding + root.bottomPadding
    background: Rectangle {
        color: HandwritingStyle.dialog(Tokens.dark)
        radius: Tokens.radiusXXLarge
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    ColumnLayout {
        id: popupColumn
        width: root.availableWidth
        spacing: 0
        Text {
            id: sheetTitle
            objectName: "practiceSheetTitle"
            text: ({size: "笔刷粗细", colour: "墨水颜色", opacity: "笔刷透明度"})[root.shown] ?? ""
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeMedium
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        Item { Layout.preferredHeight: Tokens.spacingXLarge }
        ColumnLayout {
            visible: root.shown === "size"
            Layout.fillWidth: true
            KitSlider {
                objectName: "brushSizeSlider"
                Layout.fillWidth: true
                from: 1
                to: 30
                stepSize: 1
                snapMode: Slider.SnapAlways
                value: root.controller.brushSize
                onMoved: {
                    root.controller.changeBrushSize(value)
                    value = Qt.binding(() => root.controller.brushSize)
                }
            }
            Text {
                objectName: "brushSizeLabel"
                Layout.alignment: Qt.AlignHCenter
                text: root.controller.brushSizeLabel
                color: Tokens.text
                font.weight: Font.Bold
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
            }
        }
        Flow {
            visible: root.shown === "colour"
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            Repeater {
                model: root.controller.brushColors
                // Each disc on a light shadow.
                delegate: Item {
                    id: discSlot
                    required property color colour
                    required property int index
                    width: Tokens.actionButtonSize
                    height: width
                    ShadowOf {
                        target: disc
                        shadow: ({color: Tokens.alpha("black", 0.12), x: 0, y: 0, blur: 4, spread: 0})
                        cornerRadius: disc.radius
                    }
                    Rectangle {
                        id: disc
                        objectName: "brushColour_" + discSlot.index
                        anchors.fill: parent
                        radius: width / 2
                        color: discSlot.colour
                        border.width: Tokens.borderWidthThick
                        border.color: Qt.colorEqual(root.controller.brushColor, discSlot.colour) ? Tokens.primary : "white"
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.changeBrushColor(discSlot.colour)
                        }
                    }
                }
            }
        }
        ColumnLayout {
            visible: root.shown === "opacity"
            Layout.fillWidth: true
            KitSlider {
                objectName: "opacitySlider"
                Layout.fillWidth: true
                from: 0.1
                to: 1.0
                stepSize: 0.1
                snapMode: Slider.SnapAlways
                value: root.controller.brushOpacity
                onMoved: root.controller.changeBrushOpacity(value)
            }
            Text {
                objectName: "opacityLabel"
                Layout.alignment: Qt.AlignHCenter
                text: root.controller.opacityLabel
                color: Tokens.text
                font.weight: Font.Bold
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
            }
        }
        Item { Layout.preferredHeight: Tokens.spacingXLarge }
    }

    // A drag down anywhere on the sheet, its choices included, moves it: past a quarter of its
    // height, or in a quick swipe, it closes; short of that it goes back.
    Item {
        objectName: "practiceSheetGrip"
        // Under the sheet's content, whose swatches and sliders keep their taps.
        z: -1
        // Over the whole sheet, its padding included, so that its edges take a drag too.
        x: -root.leftPadding
        y: -root.topPadding
        width: root.width
        height: root.height
        SheetDragHandler {
            id: sheetDrag
            sheetHeight: root.height
            scope: popupColumn
            onOffsetChanged: root.dragOffset = sheetDrag.offset
            onDismissed: root.close()
        }
    }
}
