pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Handwriting

// The converter's four pickers as bottom sheets: paper (colour and ruling), ink, size and face.
// A colour of the paper keeps its sheet open; a ruling, an ink or a face closes it.
Popup {
    id: root

    required property HandwritingController controller
    property string shown: ""
    // How far a drag by the handle has pulled the sheet down.
    property real dragOffset: 0

    function open(name: string) {
        root.dragOffset = 0
        // The paper colours start at rest from the first, wherever the last opening left them.
        paperColours.cancelFlick()
        paperColours.contentX = 0
        choices.contentY = 0
        root.shown = name
        root.visible = true
    }

    objectName: "handwritingSheet"
    parent: Overlay.overlay
    modal: true
    dim: true
    // Takes the keyboard focus as it opens, so that Escape or Back closes the sheet, not the page.
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    width: parent ? parent.width : 400
    x: 0
    y: (parent ? parent.height : 600) - height + root.dragOffset
    padding: Tokens.spacingXXLarge
    // No taller than most of the window: on a short one the choices scroll under the title.
    height: Math.min(popupColumn.implicitHeight + root.topPadding + root.bottomPadding,
                     (parent ? parent.height : 600) * 0.85)
    background: Rectangle {
        color: HandwritingStyle.sheet(Tokens.dark)
        radius: Tokens.radiusXXLarge + Tokens.radiusSmall
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    component Swatch: Rectangle {
        id: swatch
        required property color swatchColor
        required property bool current
        signal tapped()
        border.width: swatch.current ? Tokens.borderWidthThick : Tokens.borderWidth
        TapHandler {
            onTapped: swatch.tapped()
        }
    }

    ColumnLayout {
        id: popupColumn
        width: root.availableWidth
        height: root.availableHeight
        spacing: 0
        // The sheet's keys: Back closes it as Escape does.
        focus: true
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Back) {
                event.accepted = true
                root.close()
            }
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 40
            implicitHeight: 4
            radius: Tokens.radiusTiny / 2
            color: Tokens.alpha(Tokens.secondaryText, 0.3)
        }
        Item { Layout.preferredHeight: Tokens.spacingXLarge }
        Text {
            id: sheetTitle
            objectName: "sheetTitle"
            text: ({paper: "更换底色与底纹", ink: "选择墨水颜色", size: "调节字体大小", font: "选择手写字体"})[root.shown] ?? ""
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        Item { Layout.preferredHeight: Tokens.spacingXXLarge }

        // What the sheet offers, scrolling under the title once it outgrows the sheet (a drag on it
        // then scrolls; the margins and the foot still move the sheet).
        Flickable {
            id: choices
            objectName: "sheetChoices"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: sections.implicitHeight
            contentHeight: sections.implicitHeight
            // Choices that fit do not rubber-band: a drag on them moves the sheet.
            interactive: choices.contentHeight > choices.height + 1
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ColumnLayout {
                id: sections
                width: choices.width
                spacing: 0
                // Paper.
                ColumnLayout {
                    visible: root.shown === "paper"
                    Layout.fillWidth: true
                    spacing: Tokens.spacingMedium
                    Text { text: "纸张底色"; color: Tokens.text; font.weight: Font.Bold; font.pixelSize: Tokens.fontSizeBody; font.family: Tokens.fontFamily }
                    Flickable {
                        id: paperColours
                        objectName: "paperColours"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Tokens.controlSize
                        contentWidth: paperRow.implicitWidth
                        // Scrolls only when the colours overflow; otherwise a press goes on to the sheet's grip.
                        interactive: contentWidth > width
                        clip: true
                        Row {
                            id: paperRow
                            spacing: Tokens.spacingMedium
                            // 12 after each square, the last one too.
                            rightPadding: Tokens.spacingMedium
                            Repeater {
                                model: root.controller.backgroundColors
                                delegate: Swatch {
                                    id: paperSwatch
                                    required property color colour
                                    required property int index
                                    objectName: "paperColour_" + paperSwatch.index
                                    swatchColor: paperSwatch.colour
                                    current: Qt.colorEqual(root.controller.backgroundColor, paperSwatch.colour)
                                    width: Tokens.controlSize
                                    height: Tokens.controlSize
                                    radius: Tokens.radiusSmall
                                    color: paperSwatch.colour
                                    border.width: Tokens.borderWidth
                                    border.color: paperSwatch.current ? Tokens.primary : Tokens.alpha(Tokens.secondaryText, 0.3)
                                    onTapped: root.controller.changeBackgroundColor(paperSwatch.colour)
                                }
                            }
                        }
                    }
                    Text { Layout.topMargin: Tokens.spacingXXLarge - Tokens.spacingMedium; text: "纸张底纹"; color: Tokens.text; font.weight: Font.Bold; font.pixelSize: Tokens.fontSizeBody; font.family: Tokens.fontFamily }
                    // The rulings as a list, row under row.
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        LayoutRepeater {
                            model: root.controller.paperStyles
                            delegate: Rectangle {
                                id: styleRow
                                required property int style
                                required property string title
                                required property string icon
                                objectName: "paperStyle_" + styleRow.style
                                Layout.fillWidth: true
                                implicitHeight: Tokens.buttonHeight
                                color: "transparent"
                                RowLayout {
                                    anchors.fill: parent
                                    spacing: Tokens.spacingMedium
                                    AppIcon { name: styleRow.icon; size: Tokens.iconSizeMedium; color: Tokens.secondaryText }
                                    Text {
                                        Layout.fillWidth: true
                                        textFormat: Text.PlainText
                                        text: styleRow.title
                                        color: Tokens.text
                                        font.pixelSize: Tokens.fontSizeBody
                                        font.family: Tokens.fontFamily
                                    }
                                    AppIcon {
                                        objectName: "paperStyleCheck"
                                        visible: root.controller.paperStyle === styleRow.style
                                        name: "check"
                                        size: Tokens.iconSizeMedium
                                        color: Tokens.primary
                                    }
                                }
                                TapHandler {
                                    onTapped: {
                                        root.controller.changePaperStyleTo(styleRow.style)
                                        root.close()
                                    }
                                }
                            }
                        }
                    }
                }

                // Ink.
                // Centred, each line on its own: as many whole circles as fit in a line.
                Item {
                    id: inkGrid
                    readonly property real step: 50 + Tokens.spacingLarge
                    readonly property int perLine: Math.max(1, Math.floor((inkGrid.width + Tokens.spacingLarge) / inkGrid.step))
                    readonly property int inks: inkRepeater.count
                    visible: root.shown === "ink"
                    Layout.fillWidth: true
                    implicitHeight: Math.max(0, Math.ceil(inkGrid.inks / inkGrid.perLine) * inkGrid.step - Tokens.spacingLarge)
                    Repeater {
                        id: inkRepeater
                        model: root.controller.fontColors
                        // Each ink on a soft shadow of its own colour.
                        delegate: Item {
                            id: inkSlot
                            required property color colour
                            required property int index
                            readonly property int line: Math.floor(inkSlot.index / inkGrid.perLine)
                            readonly property int inLine: Math.min(inkGrid.perLine, inkGrid.inks - inkSlot.line * inkGrid.perLine)
                            x: (inkGrid.width - (inkSlot.inLine * inkGrid.step - Tokens.spacingLarge)) / 2 + (inkSlot.index % inkGrid.perLine) * inkGrid.step
                            y: inkSlot.line * inkGrid.step
                            width: 50
                            height: 50
                            ShadowOf {
                                target: inkSwatch
                                shadow: ({color: Tokens.alpha(inkSlot.colour, 0.3), x: 0, y: 2, blur: 8, spread: 0})
                                cornerRadius: inkSwatch.radius
                            }
                            Swatch {
                                id: inkSwatch
                                objectName: "inkColour_" + inkSlot.index
                                anchors.fill: parent
                                swatchColor: inkSlot.colour
                                current: Qt.colorEqual(root.controller.fontColor, inkSlot.colour)
                                radius: width / 2
                                color: inkSlot.colour
                                border.width: inkSwatch.current ? 3 : 0
                                border.color: Tokens.primary
                                onTapped: {
                                    root.controller.changeFontColor(inkSlot.colour)
                                    root.close()
                                }
                            }
                        }
                    }
                }

                // Size.
                ColumnLayout {
                    visible: root.shown === "size"
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    KitSlider {
                        objectName: "fontSizeSlider"
                        Layout.fillWidth: true
                        from: 12
                        to: 48
                        stepSize: 1
                        snapMode: Slider.SnapAlways
                        value: root.controller.fontSize
                        onMoved: root.controller.changeFontSize(value)
                    }
                    Text {
                        objectName: "fontSizeLabel"
                        Layout.alignment: Qt.AlignHCenter
                        text: root.controller.fontSizeLabel
                        color: Tokens.text
                        font.weight: Font.Bold
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                    }
                    Item { Layout.preferredHeight: Tokens.spacingXLarge }
                }

                // Face.
                ColumnLayout {
                    visible: root.shown === "font"
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    LayoutRepeater {
                        model: root.controller.availableFonts
                        delegate: Rectangle {
                            id: fontRow
                            required property string modelData
                            objectName: "font_" + fontRow.modelData
                            Layout.fillWidth: true
                            implicitHeight: fontColumn.implicitHeight + Tokens.spacingLarge
                            color: "transparent"
                            RowLayout {
                                anchors.fill: parent
                                ColumnLayout {
                                    id: fontColumn
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Text {
                                        text: "Русский текст"
                                        color: Tokens.text
                                        font.family: root.controller.familyOf(fontRow.modelData)
                                        font.pixelSize: Tokens.fontSizeHeadline
                                    }
                                    Text {
                                        textFormat: Text.PlainText
                                        text: fontRow.modelData
                                        color: Tokens.secondaryText
                                        font.pixelSize: Tokens.fontSizeCaption
                                        font.family: Tokens.fontFamily
                                    }
                                }
                                AppIcon {
                                    visible: root.controller.selectedFont === fontRow.modelData
                                    name: "check_circle"
                                    size: Tokens.iconSizeMedium
                                    color: Tokens.primary
                                }
                            }
                            TapHandler {
                                onTapped: {
                                    root.controller.changeFont(fontRow.modelData)
                                    root.close()
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // A drag down anywhere on the sheet, its handle and title as its rows, swatches and chips,
    // moves it: past a quarter of its height, or let go in a swipe down faster than 700 px/s, it
    // closes; short of that it goes back. A row or swatch dragged down is not picked; a tap still
    // picks.
    Item {
        objectName: "sheetGrip"
        // Under the sheet's content, whose rows, swatches and sliders keep their taps.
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
