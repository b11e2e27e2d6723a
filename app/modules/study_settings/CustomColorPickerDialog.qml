pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// "自定义主题配色": the three colours of the custom scheme, each opening the single colour dialog,
// their preview, "取消" and "应用配色". Nothing is stored before "应用配色"; each opening starts
// again from the stored colours.
Popup {
    id: root

    objectName: "customColorSheet"
    parent: Overlay.overlay
    modal: true
    dim: true
    width: parent ? parent.width : 400
    x: 0
    // Dragged down by the finger, the sheet follows it.
    property real dragOffset: 0
    y: (parent ? parent.height : 600) - height + root.dragOffset
    height: Math.min(holder.implicitHeight + root.topPadding + root.bottomPadding, parent ? parent.height : 600)
    padding: Tokens.spacingXLarge
    // It takes the keys while open: Escape and Back close it without applying, as a tap outside
    // does, and never reach the page under it; closed, it gives the keys back where they were.
    focus: true
    property Item returnFocus: null
    onAboutToShow: {
        root.returnFocus = holder.Window.activeFocusItem
        sheetDrag.reset()
    }
    onClosed: {
        if (root.returnFocus)
            root.returnFocus.forceActiveFocus()
        root.returnFocus = null
    }
    // Rounded at the top only: the sheet stands on the window's bottom edge.
    background: Rectangle {
        color: Tokens.card
        radius: Tokens.radiusXXLarge
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    // A drag down anywhere on the sheet, its margins too, moves it with the finger and, past a
    // quarter of its height or let go in a quick swipe down, closes it; a shorter one lets it go
    // back. It takes over from the swatches' and the buttons' taps. On a window too short for the
    // whole sheet a drag over the rows scrolls them instead, while the handle and header still
    // move the sheet.
    Item {
        anchors.fill: parent
        anchors.margins: -root.padding
        SheetDragHandler {
            id: sheetDrag
            scope: holder
            sheetHeight: root.height
            onOffsetChanged: root.dragOffset = sheetDrag.offset
            onDismissed: {
                root.close()
                sheetDrag.reset()
            }
        }
    }

    component ColorRow: RowLayout {
        id: colorRow
        required property string label
        required property color value
        signal tapped()
        Layout.fillWidth: true
        spacing: Tokens.spacingMedium
        TileText { Layout.preferredWidth: 80; text: colorRow.label }
        Rectangle {
            objectName: "swatch_" + colorRow.label
            Layout.fillWidth: true
            implicitHeight: 48
            radius: Tokens.radiusMedium
            color: colorRow.value
            Text {
                anchors.centerIn: parent
                text: ColorPickerRules.hexText(colorRow.value)
                textFormat: Text.PlainText
                // White, except on a very light colour, where white text would vanish.
                color: colorRow.value.hslLightness > 0.7 ? Qt.darker(colorRow.value, 3) : "white"
                font.pixelSize: Tokens.fontSizeBody
                font.family: "monospace"
            }
            MouseArea { anchors.fill: parent; onClicked: colorRow.tapped() }
        }
    }

    // Made anew at each opening, so the colours start from the stored ones.
    ColumnLayout {
        anchors.fill: parent
        id: holder
        spacing: 0
        focus: true
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
                event.accepted = true
                root.close()
            }
        }
        LayoutRepeater {
            model: root.visible ? 1 : 0
            delegate: ColumnLayout {
            id: column
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Tokens.spacingLarge

            CustomColorPickerState { id: picker }
            SimpleColorPickerDialog {
                id: single
                property string target: ""
                onColorSelected: chosen => {
                    if (single.target === "primary")
                        picker.pickPrimary(chosen)
                    else if (single.target === "secondary")
                        picker.pickSecondary(chosen)
                    else
                        picker.pickTertiary(chosen)
                }
            }

            Rectangle {
                objectName: "customColorHandle"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 40
                implicitHeight: 4
                radius: Tokens.radiusTiny
                color: Tokens.border
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                GlowIconTile { icon: "palette" }
                TileText { Layout.fillWidth: true; text: "自定义主题配色"; font.pixelSize: Tokens.fontSizeMedium }
                KitToolButton { objectName: "customColorClose"; iconName: "close"; tone: Tokens.text; onClicked: root.close() }
            }
            // No taller than the window: on a short one the rows and the preview scroll, and the
            // buttons stay in reach under them.
            Flickable {
                id: body
                objectName: "customColorBody"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: rows.implicitHeight
                contentHeight: rows.implicitHeight
                interactive: body.contentHeight > body.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ColumnLayout {
                    id: rows
                    width: body.width
                    spacing: Tokens.spacingLarge
                    ColorRow {
                        label: "主色调"
                        value: picker.primary
                        onTapped: { single.target = "primary"; single.show(picker.primary) }
                    }
                    ColorRow {
                        label: "次色调"
                        value: picker.secondary
                        onTapped: { single.target = "secondary"; single.show(picker.secondary) }
                    }
                    ColorRow {
                        label: "第三色调"
                        value: picker.tertiary
                        onTapped: { single.target = "tertiary"; single.show(picker.tertiary) }
                    }
                    // The preview card.
                    Rectangle {
                        objectName: "colorPreviewCard"
                        Layout.fillWidth: true
                        implicitHeight: previewColumn.implicitHeight + 2 * Tokens.spacingLarge
                        radius: Tokens.radiusLarge
                        color: Tokens.alpha(Tokens.text, 0.04)
                        border.color: Tokens.border
                        ColumnLayout {
                            id: previewColumn
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingLarge
                            spacing: Tokens.spacingMedium
                            TileText { text: "预览效果" }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Tokens.spacingSmall
                                LayoutRepeater {
                                    model: [
                                        {label: "主色调", key: "primary"},
                                        {label: "次色调", key: "secondary"},
                                        {label: "第三色", key: "tertiary"}
                                    ]
                                    delegate: Rectangle {
                                        id: chip
                                        required property var modelData
                                        Layout.fillWidth: true
                                        // Three equal chips, whatever their labels' widths.
                                        Layout.preferredWidth: 1
                                        implicitHeight: 40
                                        radius: Tokens.radiusMedium
                                        color: picker[chip.modelData.key]
                                        Text {
                                            anchors.centerIn: parent
                                            text: chip.modelData.label
                                            textFormat: Text.PlainText
                                            // White, except on a very light colour, where white text would vanish.
                                            color: chip.color.hslLightness > 0.7 ? Qt.darker(chip.color, 3) : "white"
                                            font.pixelSize: Tokens.fontSizeSmall
                                            font.family: Tokens.fontFamily
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                KitButton {
                    objectName: "cancelCustomColors"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    kind: "outlined"
                    tone: Tokens.secondaryText
                    text: "取消"
                    onClicked: root.close()
                }
                KitButton {
                    id: applyButton
                    objectName: "applyCustomColors"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    text: "应用配色"
                    tone: picker.primary
                    onClicked: {
                        picker.apply()
                        root.close()
                    }
                }
            }
        }
    }
    }
}
