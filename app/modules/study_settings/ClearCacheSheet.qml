import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The confirmation sheet of the cache clearing: "取消" closes it, "立即清除" closes it and clears.
Popup {
    id: root

    signal confirmed()

    objectName: "clearCacheSheet"
    parent: Overlay.overlay
    modal: true
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    dim: true
    width: parent ? parent.width : 400
    x: 0
    // Dragged down, the sheet follows the finger.
    y: (parent ? parent.height : 600) - height + sheetDrag.offset
    height: body.implicitHeight
    // The margins lie inside the body, so that a drag from the sheet's edges moves it too.
    padding: 0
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

    // Each opening starts at rest.
    onAboutToShow: sheetDrag.reset()

    Item {
        id: body
        width: root.availableWidth
        height: body.implicitHeight
        implicitHeight: content.implicitHeight + 2 * Tokens.spacingXLarge
        // A drag down anywhere on the sheet, its edges and buttons included, moves it; past a
        // quarter of its height, or on a quick swipe, it closes as "取消" does, else it goes back
        // in place.
        SheetDragHandler {
            id: sheetDrag
            sheetHeight: root.height
            onDismissed: root.close()
        }

        ColumnLayout {
            id: content
            x: Tokens.spacingXLarge
            y: Tokens.spacingXLarge
            width: body.width - 2 * Tokens.spacingXLarge
            spacing: Tokens.spacingXLarge
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                StudyIconTile {
                    icon: "handWash"
                    fill: Tokens.alpha(Tokens.primary, 0.15)
                    ink: Tokens.primary
                    Layout.alignment: Qt.AlignTop
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingTiny
                    TileText { Layout.fillWidth: true; text: "清除应用缓存" }
                    TileText {
                        objectName: "cacheSheetText"
                        Layout.fillWidth: true
                        secondary: true
                        text: "将清理语音缓存、预加载队列、学习计划与统计缓存等。此操作不会删除你的学习数据。"
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingMedium
                KitButton {
                    objectName: "cacheCancel"
                    Layout.fillWidth: true
                    // The two buttons share the width equally, whatever their contents.
                    Layout.preferredWidth: 1
                    kind: "outlined"
                    tone: Tokens.secondaryText
                    text: "取消"
                    onClicked: root.close()
                }
                KitButton {
                    objectName: "cacheConfirm"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "立即清除"
                    iconName: SettingsTileRules.iconName("cleaning")
                    iconSize: font.pixelSize + 2
                    onClicked: {
                        root.close()
                        root.confirmed()
                    }
                }
            }
        }
    }
}
