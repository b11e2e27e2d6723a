pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// A bottom sheet of rows ({"text", "on"}); a tap reports the row's position and closes it (with
// `closesFirst`, closes it and then reports).
Popup {
    id: root

    property var rows: []
    property color markColor: Tokens.primary
    property bool closesFirst: false

    signal rowPicked(int index)

    parent: Overlay.overlay
    modal: true
    dim: true
    width: parent ? parent.width : 400
    x: 0
    // Dragged down, the sheet follows the finger.
    property real dragOffset: 0
    y: (parent ? parent.height : 600) - height + root.dragOffset
    height: Math.min(handleStrip.height + list.implicitHeight + root.topPadding + root.bottomPadding,
                     (parent ? parent.height : 600) * 0.7)
    padding: Tokens.spacingLarge
    // It takes the keys while open: Escape and Back dismiss it without a choice, as a tap outside
    // does, and never reach the page under it; closed, it gives the keys back where they were.
    focus: true
    property Item returnFocus: null
    onAboutToShow: {
        root.returnFocus = body.Window.activeFocusItem
        // Each opening starts at the top of its rows, as a new sheet: a list scrolled down before
        // (or a longer one) would leave a shorter list above the view.
        content.contentY = 0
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

    Item {
        id: body
        anchors.fill: parent
        focus: true
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape) {
                event.accepted = true
                root.close()
            }
        }
        // A drag down anywhere on the sheet (its rows too, while they do not scroll) moves it and,
        // past a quarter of its height or let go in a quick swipe down, closes it; a shorter one
        // lets it go back.
        SheetDragHandler {
            id: sheetDrag
            // The sheet's padding lies around the item this sits in: a drag from the sheet's edges starts here too.
            margin: root.padding
            sheetHeight: root.height
            onOffsetChanged: root.dragOffset = sheetDrag.offset
            onDismissed: {
                root.close()
                sheetDrag.reset()
            }
        }
        // The handle stays above the rows.
        Item {
            id: handleStrip
            objectName: "pickerHandle"
            width: parent.width
            height: 4 + Tokens.spacingLarge
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                implicitWidth: 40
                implicitHeight: 4
                radius: Tokens.radiusTiny
                color: Tokens.border
            }
        }
        Flickable {
            id: content
            objectName: "pickerList"
            anchors.top: handleStrip.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentHeight: list.implicitHeight
            // Rows that fit do not rubber-band: a drag on them moves the sheet.
            interactive: content.contentHeight > content.height
            clip: true
            ColumnLayout {
                id: list
                width: parent.width
                spacing: Tokens.spacingSmall
                LayoutRepeater {
                    model: root.rows
                    delegate: Rectangle {
                        id: row
                        required property var modelData
                        required property int index
                        objectName: "pickerRow_" + row.index
                        Layout.fillWidth: true
                        implicitHeight: Tokens.buttonHeight
                        color: "transparent"
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: Tokens.spacingMedium
                            anchors.rightMargin: Tokens.spacingMedium
                            TileText { Layout.fillWidth: true; text: row.modelData.text; font.weight: Font.Normal }
                            Rectangle {
                                implicitWidth: Tokens.iconSizeMedium
                                implicitHeight: Tokens.iconSizeMedium
                                radius: width / 2
                                color: row.modelData.on ? root.markColor : "transparent"
                                border.width: row.modelData.on ? 0 : Tokens.borderWidthThick
                                border.color: Tokens.secondaryText
                                AppIcon {
                                    anchors.centerIn: parent
                                    visible: row.modelData.on
                                    name: SettingsTileRules.iconName("check")
                                    color: "white"
                                    size: Tokens.fontSizeSmall
                                }
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                if (root.closesFirst)
                                    root.close()
                                root.rowPicked(row.index)
                                root.close()
                            }
                        }
                    }
                }
            }
        }
    }
}
