pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordLookup
import Zorkamo.Reading

// "阅读设置": a preview, the text size, the background theme, the face and the text colour, the
// translation switch and the reset. Keeps nothing itself: every control calls the page's
// controller, and the preview and the page follow its values.
SheetScaffold {
    id: root

    readonly property ReadingSheetState reading: root.sheetState as ReadingSheetState
    readonly property ReadingDetailController controller: root.reading ? root.reading.controller : null
    readonly property bool dark: Tokens.dark
    readonly property color primaryText: ReadingDetailStyle.primaryText(root.dark)
    readonly property color secondaryText: ReadingDetailStyle.secondaryText(root.dark)
    readonly property color panel: ReadingDetailStyle.panelFill(root.dark)
    readonly property var themes: ReadingDetailStyle.backgroundThemes()
    readonly property var textColors: ReadingDetailStyle.textColors()
    // Which colour the picker is for: "background" or "text".
    property string picking: ""

    barrierOpacity: 0.3
    // As tall as its content, up to the whole window.
    maxHeightRatio: 1
    panelRadius: Tokens.radiusXXLarge
    panelColor: ReadingDetailStyle.sheetBackground(root.dark)
    panelShadow: ({color: Tokens.alpha("black", 0.2), x: 0, y: -5, blur: 20, spread: 0})
    handleWidth: 36
    handleColor: ReadingDetailStyle.inactiveTrack(root.dark)
    contentHeight: bodyColumn.implicitHeight + header.height + Tokens.spacingXLarge + ReadingDetailStyle.sheetEndGap()
    headerHeight: header.height

    onControllerChanged: if (root.controller === null) root.sheetState.requestClose()

    Item {
        id: header
        width: root.body.width
        height: Tokens.appBarHeight - Tokens.spacingLarge
        Text {
            x: Tokens.spacingXLarge
            anchors.verticalCenter: parent.verticalCenter
            text: "阅读设置"
            font.family: Tokens.fontFamily
            font.pixelSize: ReadingDetailStyle.sheetTitleSize()
            font.bold: true
            color: root.primaryText
        }
        // The close button: the icon on a circle of its own.
        Rectangle {
            anchors.right: parent.right
            anchors.rightMargin: Tokens.spacingXLarge
            anchors.verticalCenter: parent.verticalCenter
            width: Tokens.actionButtonSize
            height: width
            radius: width / 2
            color: ReadingDetailStyle.closeCircle(root.dark)
            Text {
                anchors.centerIn: parent
                text: "close"
                font.family: ReadingDetailStyle.iconFamily()
                font.pixelSize: Tokens.iconSizeMedium
                color: root.secondaryText
            }
            MouseArea {
                objectName: "appearanceClose"
                anchors.fill: parent
                onClicked: root.sheetState.requestClose()
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: root.dark ? Tokens.alpha("white", 0.1) : Tokens.alpha(Tokens.materialNeutral, 0.1)
        }
    }

    // The bands beside the sections and the gap below the reset lie outside the scrolling list: a
    // drag down that starts in them moves the sheet, one on the sections scrolls them. The list
    // keeps the room of the rows that reach past the sections' edges (the theme and font rows, the
    // glow of a circle).
    Flickable {
        objectName: "appearanceSections"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ReadingDetailStyle.sheetEndGap()
        x: Tokens.spacingXLarge - Tokens.spacingMedium
        width: root.body.width - 2 * x
        // 20 above the sections; the 30 below the reset lie under the list.
        contentHeight: bodyColumn.implicitHeight + Tokens.spacingXLarge
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: bodyColumn
            x: Tokens.spacingMedium
            y: Tokens.spacingXLarge
            width: root.body.width - 2 * Tokens.spacingXLarge
            spacing: Tokens.spacingXXLarge

            // Preview, on a faint shadow.
            Item {
                width: bodyColumn.width
                height: previewCard.height
                ShadowOf {
                    target: previewCard
                    shadow: ({color: Tokens.alpha("black", 0.05), x: 0, y: 2, blur: 8, spread: 0})
                    cornerRadius: previewCard.radius
                }
                Rectangle {
                    id: previewCard
                    objectName: "appearancePreview"
                    width: bodyColumn.width
                    height: preview.implicitHeight + 2 * Tokens.spacingXLarge
                    radius: ReadingDetailStyle.cardRadius()
                    color: root.controller ? root.controller.backgroundColor : "white"
                    border.width: 1
                    border.color: root.dark ? Tokens.alpha("white", 0.12) : Tokens.alpha("black", 0.05)
                    Column {
                        id: preview
                        x: Tokens.spacingXLarge
                        y: Tokens.spacingXLarge
                        width: parent.width - 2 * Tokens.spacingXLarge
                        spacing: Tokens.spacingSmall
                        Text {
                            text: "预览 Preview"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                            font.weight: Font.Medium
                            color: Tokens.alpha(root.controller ? root.controller.fontColor : "black", 0.5)
                        }
                        Text {
                            objectName: "previewRussian"
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: ReadingDetailStyle.russianSample()
                            lineHeight: 1.5
                            font.family: root.controller && root.controller.layoutFamily.length > 0 ? root.controller.layoutFamily
                                                                                                    : WordWidgetRules.russianFontFamily
                            font.pixelSize: root.controller ? root.controller.fontSize : Tokens.fontSizeBody
                            color: root.controller ? root.controller.fontColor : "black"
                        }
                        Text {
                            objectName: "previewChinese"
                            visible: root.controller !== null && root.controller.showChineseTranslation
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: ReadingDetailStyle.chineseSample()
                            lineHeight: 1.5
                            font.family: Tokens.fontFamily
                            font.pixelSize: (root.controller ? root.controller.fontSize : Tokens.fontSizeBody) * 0.85
                            color: Tokens.alpha(root.controller ? root.controller.fontColor : "black", 0.7)
                        }
                    }
                }
            }

            // Text size.
            Column {
                width: bodyColumn.width
                spacing: Tokens.spacingSmall
                Text {
                    text: "字号大小"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeLabel
                    font.weight: Font.DemiBold
                    color: root.secondaryText
                }
                Rectangle {
                    width: bodyColumn.width
                    height: Tokens.buttonHeight + Tokens.spacingMedium
                    radius: ReadingDetailStyle.tileRadius()
                    color: root.panel
                    Row {
                        anchors.centerIn: parent
                        spacing: Tokens.spacingMedium
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "A"
                            font.bold: true
                            font.pixelSize: Tokens.fontSizeSmall
                            color: root.secondaryText
                        }
                        KitSlider {
                            objectName: "appearanceSizeSlider"
                            width: bodyColumn.width - 3 * Tokens.spacingXLarge - Tokens.spacingLarge
                            from: 14
                            to: 30
                            stepSize: 2
                            snapMode: Slider.SnapAlways
                            trackHeight: 4
                            trackColor: ReadingDetailStyle.inactiveTrack(root.dark)
                            handleRadius: 12
                            handleBorderWidth: 0
                            value: root.controller ? Math.max(14, Math.min(30, root.controller.fontSize)) : 14
                            onMoved: root.controller.updateFontSize(value)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "A"
                            font.bold: true
                            font.pixelSize: Tokens.fontSizeHeadline + 2
                            color: root.primaryText
                        }
                    }
                }
            }

            // Background theme.
            Column {
                width: bodyColumn.width
                spacing: Tokens.spacingSmall
                Text {
                    text: "背景主题"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeLabel
                    font.weight: Font.DemiBold
                    color: root.secondaryText
                }
                // Room around the row keeps the selected circle's glow whole.
                Flickable {
                    id: themeScroll
                    x: -Tokens.spacingMedium
                    width: bodyColumn.width + 2 * Tokens.spacingMedium
                    height: ReadingDetailStyle.themeCircle() + 2 * Tokens.spacingMedium
                    contentWidth: themeRow.implicitWidth + 2 * Tokens.spacingMedium
                    clip: true
                    // The row follows a sideways drag from anywhere on it, its circles too (their
                    // mouse areas would keep a press from the row's own flick); a drag that goes
                    // more down than sideways is never this one's, and stays the sheet's.
                    interactive: false
                    DragHandler {
                        id: themeDrag
                        property real startX: 0
                        property int usualThreshold: 0
                        target: null
                        yAxis.enabled: false
                        grabPermissions: PointerHandler.CanTakeOverFromAnything
                        Component.onCompleted: themeDrag.usualThreshold = themeDrag.dragThreshold
                        onGrabChanged: transition => {
                            if (transition === PointerDevice.GrabPassive)
                                themeDrag.dragThreshold = themeDrag.usualThreshold
                        }
                        onCentroidChanged: {
                            if (themeDrag.active)
                                return
                            const at = themeDrag.centroid.scenePosition
                            const from = themeDrag.centroid.scenePressPosition
                            if (Math.abs(at.y - from.y) > Math.abs(at.x - from.x))
                                themeDrag.dragThreshold = 30000
                        }
                        onActiveChanged: if (themeDrag.active) themeDrag.startX = themeScroll.contentX
                        onTranslationChanged: {
                            if (themeDrag.active)
                                themeScroll.contentX = Math.max(0, Math.min(themeScroll.contentWidth - themeScroll.width,
                                                                            themeDrag.startX - themeDrag.translation.x))
                        }
                    }
                    Row {
                        id: themeRow
                        spacing: Tokens.spacingSmall
                        x: Tokens.spacingMedium
                        y: Tokens.spacingMedium
                        Repeater {
                            model: root.themes
                            delegate: Rectangle {
                                id: themeCircle
                                required property var modelData
                                required property int index
                                readonly property bool selected: root.controller !== null
                                                                 && ReadingDetailStyle.sameColor(themeCircle.modelData.color, root.controller.backgroundColor)
                                objectName: "theme_" + themeCircle.index
                                width: ReadingDetailStyle.themeCircle()
                                height: width
                                radius: width / 2
                                color: themeCircle.modelData.color
                                border.width: themeCircle.selected ? 2 : 1
                                border.color: themeCircle.selected ? Tokens.primary : themeCircle.modelData.border
                                Item {
                                    id: circleBox
                                    width: themeCircle.width
                                    height: themeCircle.height
                                }
                                ShadowOf {
                                    visible: themeCircle.selected
                                    z: -1
                                    target: circleBox
                                    shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 0, blur: 8, spread: 1})
                                    cornerRadius: themeCircle.radius
                                }
                                Text {
                                    visible: themeCircle.selected
                                    anchors.centerIn: parent
                                    text: "check"
                                    font.family: ReadingDetailStyle.iconFamily()
                                    font.pixelSize: Tokens.iconSizeLarge
                                    color: ReadingDetailStyle.checkColor(themeCircle.modelData.color, Tokens.primary)
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.controller.updateBackgroundColor(themeCircle.modelData.color)
                                }
                            }
                        }
                        AppearanceCustomButton {
                            objectName: "customBackground"
                            size: ReadingDetailStyle.themeCircle()
                            fill: root.panel
                            highlighted: root.controller !== null && ReadingDetailStyle.isCustom(root.controller.backgroundColor, root.themes)
                            onClicked: {
                                root.picking = "background"
                                picker.show(root.controller.backgroundColor)
                            }
                        }
                    }
                }
            }

            // Face and text colour.
            Row {
                width: bodyColumn.width
                spacing: Tokens.spacingLarge
                Column {
                    width: (bodyColumn.width - Tokens.spacingLarge) * 0.6
                    spacing: Tokens.spacingSmall
                    Text {
                        text: "字体"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeLabel
                        font.weight: Font.DemiBold
                        color: root.secondaryText
                    }
                    Flow {
                        width: parent.width
                        spacing: Tokens.spacingSmall
                        Repeater {
                            model: ReadingDetailStyle.fontChoices()
                            delegate: Rectangle {
                                id: chip
                                required property var modelData
                                readonly property bool selected: root.controller !== null && root.controller.fontFamily === chip.modelData.family
                                objectName: "fontChip_" + chip.modelData.family
                                width: chipText.implicitWidth + 2 * Tokens.spacingMedium
                                height: chipText.implicitHeight + Tokens.spacingMedium
                                radius: Tokens.radiusSmall
                                color: chip.selected ? Tokens.primary : root.panel
                                Text {
                                    id: chipText
                                    anchors.centerIn: parent
                                    textFormat: Text.PlainText
                                    text: chip.modelData.label
                                    font.family: chip.modelData.family === "默认字体" ? Tokens.fontFamily : chip.modelData.family
                                    font.pixelSize: Tokens.fontSizeSmall
                                    font.bold: chip.selected
                                    color: chip.selected ? "white" : root.primaryText
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.controller.updateFontFamily(chip.modelData.family)
                                }
                            }
                        }
                    }
                }
                Column {
                    width: (bodyColumn.width - Tokens.spacingLarge) * 0.4
                    spacing: Tokens.spacingSmall
                    Text {
                        text: "字色"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeLabel
                        font.weight: Font.DemiBold
                        color: root.secondaryText
                    }
                    Flow {
                        width: parent.width
                        spacing: Tokens.spacingSmall
                        Repeater {
                            model: root.textColors
                            delegate: Rectangle {
                                id: swatch
                                required property color modelData
                                required property int index
                                readonly property bool selected: root.controller !== null
                                                                 && ReadingDetailStyle.sameColor(swatch.modelData, root.controller.fontColor)
                                objectName: "textColor_" + swatch.index
                                width: ReadingDetailStyle.colorCircle()
                                height: width
                                radius: width / 2
                                color: swatch.modelData
                                border.width: swatch.selected ? 2 : 1
                                border.color: swatch.selected ? Tokens.primary : Tokens.alpha(Tokens.materialNeutral, 0.3)
                                Text {
                                    visible: swatch.selected
                                    anchors.centerIn: parent
                                    text: "check"
                                    font.family: ReadingDetailStyle.iconFamily()
                                    font.pixelSize: ReadingDetailStyle.colorCircle() / 2
                                    color: "white"
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.controller.updateFontColor(swatch.modelData)
                                }
                            }
                        }
                        AppearanceCustomButton {
                            objectName: "customTextColor"
                            size: ReadingDetailStyle.colorCircle()
                            fill: root.panel
                            highlighted: root.controller !== null && ReadingDetailStyle.isCustom(root.controller.fontColor, root.textColors)
                            onClicked: {
                                root.picking = "text"
                                picker.show(root.controller.fontColor)
                            }
                        }
                    }
                }
            }

            // Translation switch.
            Rectangle {
                width: bodyColumn.width
                height: switchRow.implicitHeight + 2 * Tokens.spacingLarge
                radius: ReadingDetailStyle.cardRadius()
                color: root.panel
                Column {
                    id: switchRow
                    x: Tokens.spacingLarge
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 3 * Tokens.spacingLarge - translationSwitch.width
                    Text {
                        text: "显示中文翻译"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        font.weight: Font.DemiBold
                        color: root.primaryText
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "关闭后点击段落可单独查看翻译"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeCaption
                        color: root.secondaryText
                    }
                }
                KitSwitch {
                    id: translationSwitch
                    objectName: "appearanceTranslationSwitch"
                    anchors.right: parent.right
                    anchors.rightMargin: Tokens.spacingLarge
                    anchors.verticalCenter: parent.verticalCenter
                    checked: root.controller !== null && root.controller.showChineseTranslation
                    onToggled: root.controller.toggleChineseTranslation()
                }
            }

            Text {
                objectName: "appearanceReset"
                anchors.horizontalCenter: parent.horizontalCenter
                // 30 below the last section.
                topPadding: ReadingDetailStyle.sheetEndGap() - bodyColumn.spacing
                text: "恢复默认设置"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: root.secondaryText
                // A text button: its press spreads ink from where it landed, around the label.
                InkRipple {
                    id: resetInk
                    x: -Tokens.spacingMedium
                    y: parent.topPadding - Tokens.spacingSmall
                    width: parent.width + 2 * Tokens.spacingMedium
                    height: parent.height - parent.topPadding + 2 * Tokens.spacingSmall
                    radius: height / 2
                    color: Tokens.alpha(root.secondaryText, 0.12)
                    opacity: 0
                }
                ParallelAnimation {
                    id: spreadResetInk
                    NumberAnimation { target: resetInk; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
                    NumberAnimation { target: resetInk; property: "opacity"; to: 1; duration: Tokens.durationFast }
                }
                NumberAnimation {
                    id: fadeResetInk
                    target: resetInk
                    property: "opacity"
                    to: 0
                    duration: Tokens.durationMedium
                }
                MouseArea {
                    anchors.fill: resetInk
                    onPressed: mouse => {
                        fadeResetInk.stop()
                        resetInk.center = Qt.point(mouse.x, mouse.y)
                        spreadResetInk.restart()
                    }
                    onReleased: fadeResetInk.restart()
                    onCanceled: fadeResetInk.restart()
                    onClicked: root.controller.resetAppearance()
                }
            }
        }
    }

    EpubReaderColorPickerDialog {
        id: picker
        onColorPicked: colour => {
            if (root.picking === "background")
                root.controller.updateBackgroundColor(colour)
            else
                root.controller.updateFontColor(colour)
        }
    }
}
