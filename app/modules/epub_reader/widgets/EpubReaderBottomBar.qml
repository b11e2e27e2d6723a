pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets
import Zorkamo.EpubReader

// The reader's bottom bar: the progress row ("进度", the slider, the position) and five items. The
// whole bar takes taps; the slider moves the page only where a drag or tap on it ends.
Item {
    id: root

    required property EpubReaderViewController controller
    property Item backdrop: null
    readonly property bool dark: Tokens.dark

    height: column.implicitHeight

    MouseArea {
        objectName: "bottomBarSurface"
        anchors.fill: parent
    }
    Item {
        id: barBox
        anchors.fill: parent
    }
    ShadowOf {
        objectName: "bottomBarShadow"
        target: barBox
        shadow: EpubReaderLook.barShadow()
    }
    BackdropBlur {
        anchors.fill: parent
        backdrop: root.backdrop
        sigma: EpubReaderLook.blurSigma()
    }
    Rectangle {
        anchors.fill: parent
        color: EpubReaderLook.barSurface(root.dark)
        Rectangle {
            width: parent.width
            height: EpubReaderLook.hairline()
            color: EpubReaderLook.barBorder(root.dark)
        }
    }

    Column {
        id: column
        width: root.width

        Item {
            width: column.width
            height: progressRow.height + 2 * Tokens.spacingSmall
            Row {
                id: progressRow
                x: Tokens.spacingXXLarge
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * Tokens.spacingXXLarge
                spacing: Tokens.spacingMedium
                Text {
                    id: progressLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: "进度"
                    color: EpubReaderLook.labelColor(root.dark)
                    font.pixelSize: EpubReaderLook.progressLabelSize()
                    font.family: Tokens.fontFamily
                }
                Item {
                    id: slider
                    objectName: "progressSlider"
                    width: progressRow.width - progressLabel.width - positionText.width - 2 * progressRow.spacing
                    height: 2 * EpubReaderLook.thumbRadius() + 2 * Tokens.spacingSmall
                    readonly property real span: slider.width - 2 * EpubReaderLook.thumbRadius()

                    Rectangle {
                        x: EpubReaderLook.thumbRadius()
                        anchors.verticalCenter: parent.verticalCenter
                        width: slider.span
                        height: EpubReaderLook.trackHeight()
                        radius: height / 2
                        color: EpubReaderLook.trackInactive(root.dark)
                        Rectangle {
                            width: parent.width * root.controller.progressValue
                            height: parent.height
                            radius: height / 2
                            color: Tokens.primary
                        }
                    }
                    // The round overlay around the thumb while the slider is held.
                    Rectangle {
                        objectName: "sliderOverlay"
                        visible: sliderArea.pressed
                        x: thumb.x + thumb.width / 2 - width / 2
                        anchors.verticalCenter: parent.verticalCenter
                        width: 2 * EpubReaderLook.thumbOverlayRadius()
                        height: width
                        radius: width / 2
                        color: Tokens.alpha(Tokens.primary, 0.12)
                    }
                    ShadowOf {
                        target: thumb
                        shadow: EpubReaderLook.thumbShadow()
                        cornerRadius: thumb.radius
                    }
                    Rectangle {
                        id: thumb
                        objectName: "sliderThumb"
                        x: slider.span * root.controller.progressValue
                        anchors.verticalCenter: parent.verticalCenter
                        width: 2 * EpubReaderLook.thumbRadius()
                        height: width
                        radius: width / 2
                        color: Tokens.primary
                    }
                    MouseArea {
                        id: sliderArea
                        anchors.fill: parent
                        onReleased: (mouse) => root.controller.seekTo(
                                        Math.max(0, Math.min(1, (mouse.x - EpubReaderLook.thumbRadius()) / slider.span)))
                    }
                }
                Text {
                    id: positionText
                    objectName: "positionText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.controller.positionText
                    color: EpubReaderLook.labelColor(root.dark)
                    font.pixelSize: EpubReaderLook.progressLabelSize()
                    // The book's Latin face: its digits are all one width (tabular), so the text
                    // keeps still as the page number changes (Qt 6.4 has no switch for "tnum").
                    font.family: root.controller.fontFamily
                }
            }
        }

        // The divider: a hairline in a row of 1.
        Item {
            width: column.width
            height: 1
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: EpubReaderLook.hairline()
                color: EpubReaderLook.dividerColor(root.dark)
            }
        }

        // The five items spread evenly: the same free space before, between and after them. A
        // row too narrow for them (a phone at a large text size) gives each an equal share of it,
        // so that all five stay inside the bar.
        Row {
            id: items
            x: Tokens.spacingLarge
            topPadding: Tokens.spacingSmall
            bottomPadding: Tokens.spacingSmall
            width: column.width - 2 * Tokens.spacingLarge
            readonly property real itemsWidth: previousItem.naturalWidth + contentsItem.naturalWidth + notesItem.naturalWidth
                                               + settingsItem.naturalWidth + nextItem.naturalWidth
            readonly property bool crowded: items.itemsWidth > items.width
            readonly property real share: items.crowded ? items.width / 5 : -1
            spacing: items.crowded ? 0 : (items.width - items.itemsWidth) / 6
            leftPadding: items.spacing
            BarItem { id: previousItem; share: items.share; objectName: "previousChapterItem"; glyph: "skip_previous"; label: "上一章"; onClicked: root.controller.previousChapter() }
            BarItem { id: contentsItem; share: items.share; objectName: "contentsItem"; glyph: "menu_book"; label: "目录"; onClicked: root.controller.openDrawer() }
            BarItem { id: notesItem; share: items.share; objectName: "notesItem"; glyph: "note"; label: "笔记"; onClicked: root.controller.openNotesDrawer() }
            BarItem { id: settingsItem; share: items.share; objectName: "settingsItem"; glyph: "tune"; label: "设置"; onClicked: root.controller.openSettingsSheet() }
            BarItem { id: nextItem; share: items.share; objectName: "nextChapterItem"; glyph: "skip_next"; label: "下一章"; onClicked: root.controller.nextChapter() }
        }
    }

    // One item: its icon and label inside 16 by 8 of padding, the whole of which takes the tap.
    component BarItem: Item {
        id: item
        property string glyph
        property string label
        // The row's equal share when it is crowded, else none (the item's own width).
        property real share: -1
        readonly property real naturalWidth: itemColumn.implicitWidth + 2 * Tokens.spacingLarge
        signal clicked()
        width: item.share >= 0 ? item.share : item.naturalWidth
        height: itemColumn.implicitHeight + 2 * Tokens.spacingSmall
        opacity: item.enabled ? 1 : 0.4
        // The tap's ripple, spreading from where the item is pressed.
        InkRipple {
            id: ink
            anchors.centerIn: parent
            width: parent.width
            height: parent.height
            radius: EpubReaderLook.itemRadius()
            color: Tokens.alpha(EpubReaderLook.iconColor(root.dark), 0.12)
            opacity: 0
        }
        ParallelAnimation {
            id: spreadInk
            NumberAnimation { target: ink; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
            NumberAnimation { target: ink; property: "opacity"; to: 1; duration: Tokens.durationFast }
        }
        NumberAnimation {
            id: fadeInk
            target: ink
            property: "opacity"
            to: 0
            duration: Tokens.durationMedium
        }
        Column {
            id: itemColumn
            anchors.centerIn: parent
            spacing: Tokens.spacingTiny
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: item.glyph
                size: EpubReaderLook.iconSize()
                color: EpubReaderLook.iconColor(root.dark)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: item.label
                color: EpubReaderLook.labelColor(root.dark)
                font.pixelSize: EpubReaderLook.itemLabelSize()
                font.family: Tokens.fontFamily
            }
        }
        MouseArea {
            id: itemArea
            anchors.fill: parent
            onPressed: mouse => {
                fadeInk.stop()
                const at = mapToItem(ink, mouse.x, mouse.y)
                ink.center = Qt.point(at.x, at.y)
                spreadInk.restart()
            }
            onReleased: fadeInk.restart()
            onCanceled: fadeInk.restart()
            onClicked: item.clicked()
        }
    }
}
