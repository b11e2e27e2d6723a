pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// "选择颜色": 23 preset circles (the chosen one ringed and ticked), the colour's bar, and hue,
// saturation and lightness sliders; "确定" hands the colour on once, any other way out nothing.
Popup {
    id: root

    property color selected: "black"
    signal colorSelected(color chosen)

    function show(initial: color) {
        root.selected = initial
        root.open()
    }

    objectName: "simpleColorDialog"
    parent: Overlay.overlay
    modal: true
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 2 * Tokens.spacingLarge)
    // No taller than the window: on a short one the presets and sliders scroll and the buttons
    // stay in reach.
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 2 * Tokens.spacingLarge)
    padding: Tokens.spacingLarge
    background: Rectangle {
        color: Tokens.card
        radius: Tokens.radiusXLarge
    }
    // Escape and Back close it without a colour and go no further (the sheet it was opened from
    // stays); closed, it gives the keys back where they were.
    focus: true
    property Item returnFocus: null
    onAboutToShow: {
        root.returnFocus = body.Window.activeFocusItem
        // Each opening starts at the top, not where the last one was scrolled.
        settings.cancelFlick()
        settings.contentY = settings.originY
    }
    onClosed: {
        if (root.returnFocus)
            root.returnFocus.forceActiveFocus()
        root.returnFocus = null
    }

    ColumnLayout {
        id: body
        anchors.fill: parent
        spacing: Tokens.spacingMedium
        focus: true
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
                event.accepted = true
                root.close()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            GlowIconTile { icon: "dropper" }
            TileText { Layout.fillWidth: true; text: "选择颜色"; font.pixelSize: Tokens.fontSizeMedium }
            KitToolButton { objectName: "simpleColorClose"; iconName: "close"; tone: Tokens.text; onClicked: root.close() }
        }
        // The presets, the colour and its sliders scroll; the buttons stay under them.
        Flickable {
            id: settings
            objectName: "simpleColorBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: settingsColumn.implicitHeight
            contentHeight: settingsColumn.implicitHeight
            interactive: settings.contentHeight > settings.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: settingsColumn
                width: settings.width
                spacing: Tokens.spacingMedium

                GridLayout {
                    id: grid
                    Layout.fillWidth: true
                    columns: 6
                    rowSpacing: Tokens.spacingSmall
                    columnSpacing: Tokens.spacingSmall
                    LayoutRepeater {
                        model: ColorPickerRules.presets()
                        delegate: Item {
                            id: cell
                            required property color modelData
                            required property int index
                            readonly property bool chosen: ColorPickerRules.same(cell.modelData, root.selected)
                            objectName: "preset_" + cell.index
                            Layout.fillWidth: true
                            Layout.preferredHeight: width
                            // The chosen swatch glows in its own colour.
                            ShadowOf {
                                visible: cell.chosen
                                target: swatch
                                cornerRadius: swatch.radius
                                shadow: ({color: Tokens.alpha(cell.modelData, 0.6), x: 0, y: 0, blur: 10, spread: 1})
                            }
                            Rectangle {
                                id: swatch
                                anchors.centerIn: parent
                                width: Math.min(parent.width, parent.height) - 4
                                height: width
                                radius: width / 2
                                color: cell.modelData
                                border.width: cell.chosen ? 3 : 0
                                border.color: "white"
                                AppIcon {
                                    anchors.centerIn: parent
                                    visible: cell.chosen
                                    name: "check"
                                    size: Tokens.fontSizeMedium
                                    color: "white"
                                }
                            }
                            MouseArea { anchors.fill: parent; onClicked: root.selected = cell.modelData }
                        }
                    }
                }
                Rectangle {
                    objectName: "colorPreview"
                    Layout.fillWidth: true
                    implicitHeight: 60
                    radius: Tokens.radiusMedium
                    color: root.selected
                    Text {
                        objectName: "colorPreviewText"
                        anchors.centerIn: parent
                        text: ColorPickerRules.hexText(root.selected)
                        textFormat: Text.PlainText
                        // White, except on a very light colour, where white text would vanish.
                        color: root.selected.hslLightness > 0.7 ? Qt.darker(root.selected, 3) : "white"
                        font.pixelSize: Tokens.fontSizeMedium
                        font.weight: Font.Bold
                        font.family: "monospace"
                    }
                }
                LayoutRepeater {
                    model: [
                        {label: "色相", key: "hue", to: 360, step: 1},
                        {label: "饱和度", key: "saturation", to: 1, step: 0.01},
                        {label: "亮度", key: "lightness", to: 1, step: 0.01}
                    ]
                    delegate: RowLayout {
                        id: sliderRow
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: Tokens.spacingSmall
                        TileText { Layout.preferredWidth: 60; text: sliderRow.modelData.label; font.weight: Font.Normal }
                        KitSlider {
                            id: slider
                            objectName: "slider_" + sliderRow.modelData.key
                            Layout.fillWidth: true
                            from: 0
                            to: sliderRow.modelData.to
                            stepSize: sliderRow.modelData.step
                            // The handle moves in the value's steps (degrees of hue, hundredths of the
                            // others) rather than gliding between them; the colour it opens on is shown
                            // where it lies.
                            snapMode: Slider.SnapAlways
                            tone: root.selected
                            value: sliderRow.modelData.key === "hue" ? ColorPickerRules.hue(root.selected)
                                 : sliderRow.modelData.key === "saturation" ? ColorPickerRules.saturation(root.selected)
                                 : ColorPickerRules.lightness(root.selected)
                            onMoved: {
                                const next = sliderRow.modelData.key === "hue" ? ColorPickerRules.withHue(root.selected, slider.value)
                                           : sliderRow.modelData.key === "saturation" ? ColorPickerRules.withSaturation(root.selected, slider.value)
                                           : ColorPickerRules.withLightness(root.selected, slider.value)
                                root.selected = next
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
                objectName: "cancelColor"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                kind: "outlined"
                tone: Tokens.secondaryText
                text: "取消"
                onClicked: root.close()
            }
            KitButton {
                objectName: "confirmColor"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                text: "确定"
                tone: root.selected
                // White, except on a very light colour, where white text would vanish.
                ink: root.selected.hslLightness > 0.7 ? Qt.darker(root.selected, 3) : "white"
                onClicked: {
                    root.colorSelected(root.selected)
                    root.close()
                }
            }
        }
    }
}
