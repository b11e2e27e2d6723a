pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.EpubReader

// The reader's settings at the bottom, over black at 30 %: font size and line height (the page
// follows a drag at once and is laid out again when it ends, on the same chapter and page), the
// page backgrounds, the page-turning mode, what a tap on a word does, and three tiles: lay out
// again, a background picture, the defaults. Like the reader's other sheets it follows a drag down
// and goes when let go past a quarter of its height or in a quick swipe, from anywhere on it (once
// its sections scroll, a drag on them scrolls them; the band around them still moves the sheet).
Popup {
    id: root

    required property EpubReaderViewController controller
    readonly property var ranges: EpubReaderLook.sliderRanges()

    parent: Overlay.overlay
    modal: true
    // Holds the keys while open: Tab stays inside, Escape (and Back) closes it.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    // Each opening is a new sheet: it starts at the top, not where the last one was scrolled.
    onAboutToShow: settingsBody.contentY = settingsBody.originY
    width: parent ? parent.width : 0
    height: Math.min(column.implicitHeight + Tokens.spacingTiny + Tokens.spacingMedium + 2 * Tokens.spacingXLarge,
                     (parent ? parent.height : 0) * 0.8)
    x: 0
    y: (parent ? parent.height : 0) - root.height + grip.offset
    Overlay.modal: Rectangle { color: EpubReaderLook.sheetBarrier() }
    enter: Transition {
        NumberAnimation {
            property: "y"
            from: root.parent ? root.parent.height : 0
            to: (root.parent ? root.parent.height : 0) - root.height
            duration: Tokens.durationShort
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "y"
            to: root.parent ? root.parent.height : 0
            duration: Tokens.durationShort
            easing.type: Easing.InCubic
        }
    }

    background: Rectangle {
        color: EpubReaderLook.drawerBackground(Tokens.dark)
        radius: Tokens.radiusXLarge
        // Rounded at the top only: the sheet stands on the window's bottom edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    component SectionTitle: Text {
        color: Tokens.secondaryText
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeCaption
        font.bold: true
    }
    component ChoiceBox: Item {
        id: box
        property bool raised: false
        ShadowOf {
            visible: box.raised
            target: face
            shadow: EpubReaderLook.thumbShadow()
            cornerRadius: face.radius
        }
        Rectangle {
            id: face
            anchors.fill: parent
            radius: Tokens.radiusMedium
            // On the dark drawer the border's white is laid thinner, as under the tiles below: at
            // the light theme's share the face came out a pale grey the white labels faded into.
            color: box.raised ? Tokens.card : Tokens.alpha(Tokens.border, Tokens.dark ? 0.2 : 0.4)
            border.width: box.raised ? Tokens.borderWidth : 0
            border.color: Tokens.primary
        }
    }
    component Choice: KitButton {
        id: choice
        required property bool selected
        Layout.fillWidth: true
        // As tall as the tallest of its row.
        Layout.fillHeight: true
        kind: "text"
        tone: choice.selected ? Tokens.primary : Tokens.text
        leftPadding: Tokens.spacingSmall
        rightPadding: Tokens.spacingSmall
        font.weight: choice.selected ? Font.Bold : Font.Normal
        // Three share a row: at a large text size a label breaks into lines, and the box grows
        // with it, instead of being cut.
        contentItem: Text {
            text: choice.text
            textFormat: Text.PlainText
            font: choice.font
            color: choice.ink
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
        }
        // The chosen one stands raised over the others.
        background: ChoiceBox {
            raised: choice.selected
        }
    }
    component Tile: ItemDelegate {
        id: tile
        property string iconName
        Layout.fillWidth: true
        font.family: Tokens.fontFamily
        contentItem: RowLayout {
            spacing: Tokens.spacingMedium
            AppIcon {
                name: tile.iconName
                size: Tokens.iconSizeMedium
                color: Tokens.text
            }
            Text {
                Layout.fillWidth: true
                text: tile.text
                textFormat: Text.PlainText
                font: tile.font
                color: Tokens.text
                elide: Text.ElideRight
            }
            AppIcon {
                name: "chevron_right"
                size: Tokens.iconSizeMedium
                color: Tokens.secondaryText
            }
        }
        background: Rectangle {
            radius: Tokens.radiusMedium
            color: tile.hovered ? Tokens.alpha(Tokens.primary, 0.1) : Tokens.alpha(Tokens.border, 0.2)
        }
    }

    // Under the whole sheet: the controls take a press first and keep their taps and slides, the
    // grip takes it over once it turns into a drag down. Once the sections scroll, a drag that
    // starts on them is theirs; the band above them, the margins beside them and the foot below
    // them still move the sheet.
    EpubSheetGrip {
        id: grip
        objectName: "settingsGrip"
        sheet: root
        width: parent.width
        height: parent.height
    }

    // The grab handle stays above the sections as they scroll.
    Rectangle {
        id: handle
        objectName: "settingsHandle"
        anchors.top: parent.top
        anchors.topMargin: Tokens.spacingXLarge
        anchors.horizontalCenter: parent.horizontalCenter
        width: Tokens.actionButtonSize
        height: Tokens.spacingTiny
        radius: Tokens.radiusPill
        color: Tokens.border
    }

    Flickable {
        id: settingsBody
        objectName: "settingsBody"
        anchors.fill: parent
        anchors.margins: Tokens.spacingXLarge
        anchors.topMargin: handle.y + handle.height + Tokens.spacingMedium
        contentHeight: column.implicitHeight
        interactive: contentHeight > height
        clip: true

        ColumnLayout {
            id: column
            objectName: "settingsPanel"
            width: parent.width
            spacing: Tokens.spacingMedium

            SectionTitle { text: "字号与行距" }
            // The font size over the line height, in one card with a line between them.
            Rectangle {
                objectName: "fontCard"
                Layout.fillWidth: true
                implicitHeight: fontRows.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusMedium
                color: Tokens.card
                border.width: Tokens.borderWidth
                border.color: Tokens.alpha(Tokens.border, 0.6)
                ColumnLayout {
                    id: fontRows
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingMedium
                    spacing: Tokens.spacingSmall
                    RowLayout {
                        Layout.fillWidth: true
                        Text { text: "A-"; color: Tokens.text; font.pixelSize: Tokens.fontSizeBody }
                        KitSlider {
                            id: fontSlider
                            objectName: "fontSizeSlider"
                            Layout.fillWidth: true
                            from: root.ranges.fontMin
                            to: root.ranges.fontMax
                            stepSize: root.ranges.fontStep
                            snapMode: Slider.SnapAlways
                            value: root.controller.fontSize
                            onMoved: root.controller.setFontSizeLive(fontSlider.value)
                            onPressedChanged: if (!fontSlider.pressed) root.controller.applyAndRepaginate(false)
                        }
                        Text { text: "A+"; color: Tokens.text; font.pixelSize: Tokens.fontSizeTitle }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: Tokens.borderWidth
                        color: Tokens.alpha(Tokens.border, 0.6)
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        AppIcon { name: "format_align_justify"; size: Tokens.fontSizeBody + 4; color: Tokens.text }
                        KitSlider {
                            id: lineSlider
                            objectName: "lineHeightSlider"
                            Layout.fillWidth: true
                            from: root.ranges.lineMin
                            to: root.ranges.lineMax
                            stepSize: root.ranges.lineStep
                            snapMode: Slider.SnapAlways
                            value: root.controller.lineHeight
                            onMoved: root.controller.setLineHeightLive(lineSlider.value)
                            onPressedChanged: if (!lineSlider.pressed) root.controller.applyAndRepaginate(false)
                        }
                        AppIcon { name: "format_line_spacing"; size: Tokens.fontSizeTitle + 4; color: Tokens.text }
                    }
                }
            }

            SectionTitle { text: "背景主题" }
            EpubReaderThemeSelector {
                Layout.fillWidth: true
                controller: root.controller
            }

            SectionTitle { text: "翻页方式" }
            RowLayout {
                Layout.fillWidth: true
                LayoutRepeater {
                    model: ["左右翻页", "仿真翻页", "上下滚动"]
                    delegate: Choice {
                        required property string modelData
                        required property int index
                        objectName: "pageMode_" + index
                        text: modelData
                        selected: root.controller.isVerticalScroll ? index === 2
                                                                   : (root.controller.isPageCurl ? index === 1 : index === 0)
                        onClicked: root.controller.setPageMode(index)
                    }
                }
            }

            SectionTitle { text: "单词点击交互" }
            RowLayout {
                Layout.fillWidth: true
                LayoutRepeater {
                    model: ["无操作", "快速翻译", "抽屉查词"]
                    delegate: Choice {
                        required property string modelData
                        required property int index
                        objectName: "wordAction_" + index
                        text: modelData
                        selected: root.controller.clickWordAction === index
                        onClicked: root.controller.setClickWordAction(index)
                    }
                }
            }

            Tile {
                objectName: "repaginateTile"
                iconName: "refresh"
                text: "重新加载并分页"
                onClicked: root.controller.applyAndRepaginate(true)
            }
            Tile {
                objectName: "backgroundPictureTile"
                iconName: "image"
                text: "自定义背景图"
                onClicked: picker.open()
            }
            Tile {
                objectName: "resetTile"
                iconName: "restart_alt"
                text: "恢复默认设置"
                onClicked: root.controller.reset()
            }
        }
    }

    AppFileDialog {
        id: picker
        objectName: "backgroundPicker"
        title: "自定义背景图"
        nameFilters: ["图片 (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"]
        onAccepted: root.controller.setBackgroundPicture(picker.selectedFile)
    }
}
