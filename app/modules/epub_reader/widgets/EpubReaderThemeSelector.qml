pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.EpubReader

// The page backgrounds: four preset circles (the one equal to the background marked) and a button
// for any other colour through the colour picker. A choice replaces a background image and is
// saved at once; the text colour stays.
Flickable {
    id: root

    required property EpubReaderViewController controller
    readonly property bool dark: Tokens.dark

    objectName: "themeSelector"
    height: EpubReaderLook.selectorHeight()
    contentWidth: row.width
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    // Cut only while the row scrolls: a row that fits keeps its selected swatch's shadow whole
    // under the 60-high strip.
    clip: root.contentWidth > root.width

    Row {
        id: row
        // The presets and the picker button.
        readonly property int circles: EpubReaderLook.backgroundPresets().length + 1
        anchors.verticalCenter: parent.verticalCenter
        // Closer together where the full gaps would push the picker button past the edge (a
        // 320 px phone); the row scrolls only where even the narrowest gaps do not fit.
        spacing: Math.max(Tokens.spacingTiny, Math.min(Tokens.spacingLarge,
                                                       (root.width - row.circles * EpubReaderLook.swatchSize()) / (row.circles - 1)))

        Repeater {
            model: EpubReaderLook.backgroundPresets()
            delegate: Item {
                id: swatch
                required property var modelData
                required property int index
                readonly property color colour: swatch.modelData.colour
                readonly property bool selected: EpubReaderLook.sameColor(swatch.colour, root.controller.backgroundColor)
                objectName: "themePreset_" + swatch.index
                width: EpubReaderLook.swatchSize()
                height: EpubReaderLook.swatchSize()

                ShadowOf {
                    visible: swatch.selected
                    target: circle
                    // Follows the theme's primary colour as it changes.
                    shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 2, blur: 8, spread: 0})
                    cornerRadius: circle.radius
                }
                Rectangle {
                    id: circle
                    anchors.fill: parent
                    radius: width / 2
                    color: swatch.colour
                    border.width: swatch.selected ? Tokens.borderWidthThick : Tokens.borderWidth
                    border.color: swatch.selected ? Tokens.primary : EpubReaderLook.presetBorder()
                }
                AppIcon {
                    objectName: "themeCheck"
                    anchors.centerIn: parent
                    visible: swatch.selected
                    name: "check"
                    size: Tokens.fontSizeTitle + 2
                    color: EpubReaderLook.checkColor(swatch.colour)
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.controller.setBackgroundColor(swatch.colour)
                }
            }
        }

        Rectangle {
            objectName: "customColourButton"
            width: EpubReaderLook.swatchSize()
            height: EpubReaderLook.swatchSize()
            radius: width / 2
            color: EpubReaderLook.customFill(root.dark)
            border.width: Tokens.borderWidth
            border.color: EpubReaderLook.presetBorder()
            AppIcon {
                anchors.centerIn: parent
                name: "colorize"
                size: Tokens.fontSizeTitle + 2
                color: EpubReaderLook.customIcon(root.dark)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: picker.show(root.controller.backgroundColor)
            }
        }
    }

    EpubReaderColorPickerDialog {
        id: picker
        onColorPicked: (colour) => root.controller.setBackgroundColor(colour)
    }
}
