pragma ComponentBehavior: Bound
import QtQuick
import Zorkamo.Widgets

// Chips in lines that can be reordered by dragging: with `reorderable`, a long press picks a chip
// up and a drop on another chip reports `reorder(from, to)`; the owner moves the item. While
// reorderable the wrap takes the chips' presses, so a short tap is reported as `tapped(index)`. The
// delegate gets `modelData` and `index` as required properties.
Item {
    id: root

    property var model
    property Component delegate
    property real spacing: 6
    property real runSpacing: 6
    property bool reorderable: false

    signal reorder(int from, int to)
    signal tapped(int index)

    // Every cell carries its chip's spacing and run spacing after it; the flow is that much wider
    // and taller than the wrap, so the last chip of a line needs no gap after it to fit.
    implicitWidth: Math.max(0, flow.implicitWidth - root.spacing)
    implicitHeight: Math.max(0, flow.implicitHeight - root.runSpacing)

    ReorderableWrapState {
        id: wrapState
        enabled: root.reorderable
        onReorder: (from, to) => root.reorder(from, to)
    }

    // The chip being dragged, drawn over everything and following the pointer.
    property Item ghost: null
    property int draggedIndex: -1

    Flow {
        id: flow
        width: root.width + root.spacing
        spacing: 0

        Repeater {
            model: root.model
            delegate: Item {
                id: cell
                required property var modelData
                required property int index
                property Item chip: null
                objectName: "wrapCell" + cell.index
                width: (cell.chip ? cell.chip.implicitWidth : 0) + root.spacing
                height: (cell.chip ? cell.chip.implicitHeight : 0) + root.runSpacing

                Component.onCompleted: {
                    if (root.delegate)
                        cell.chip = root.delegate.createObject(holder, { modelData: cell.modelData, index: cell.index })
                }

                Item {
                    id: holder
                    width: cell.width - root.spacing
                    height: cell.height - root.runSpacing
                    opacity: root.draggedIndex === cell.index ? wrapState.placeholderOpacity : 1
                }

                Rectangle {
                    objectName: "wrapDropHighlight"
                    width: holder.width
                    height: holder.height
                    radius: wrapState.hoverRadius
                    color: "transparent"
                    border.width: wrapState.hoverBorderWidth
                    border.color: Tokens.alpha(Tokens.primary, wrapState.hoverBorderOpacity)
                    opacity: drop.containsDrag && wrapState.accepts(root.draggedIndex, cell.index) ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: wrapState.hoverAnimation } }
                }

                DropArea {
                    id: drop
                    width: holder.width
                    height: holder.height
                    keys: ["zorkamo-reorderable-wrap"]
                    onDropped: wrapState.drop(root.draggedIndex, cell.index)
                }

                MouseArea {
                    id: grab
                    width: holder.width
                    height: holder.height
                    enabled: wrapState.enabled
                    pressAndHoldInterval: wrapState.longPressDelay
                    // A picked-up chip keeps the pointer: a swipe handler further up takes no drag
                    // from it.
                    preventStealing: root.draggedIndex === cell.index
                    property point grabbedAt
                    onPressAndHold: mouse => {
                        grab.grabbedAt = Qt.point(mouse.x, mouse.y)
                        root.draggedIndex = cell.index
                        wrapState.dragStarted()
                        const origin = holder.mapToItem(root, 0, 0)
                        root.ghost = root.delegate.createObject(root, { modelData: cell.modelData, index: cell.index,
                                                                          x: origin.x, y: origin.y,
                                                                          opacity: wrapState.dragOpacity, z: 10 })
                        root.ghost.Drag.keys = ["zorkamo-reorderable-wrap"]
                        root.ghost.Drag.hotSpot = grab.grabbedAt
                        root.ghost.Drag.active = true
                    }
                    onPositionChanged: mouse => {
                        if (!root.ghost)
                            return
                        const p = grab.mapToItem(root, mouse.x, mouse.y)
                        root.ghost.x = p.x - grab.grabbedAt.x
                        root.ghost.y = p.y - grab.grabbedAt.y
                    }
                    // Not after a press and hold: that one picked the chip up.
                    onClicked: root.tapped(cell.index)
                    onReleased: root.finishDrag()
                    onCanceled: root.finishDrag()
                }
            }
        }
    }

    function finishDrag() {
        if (root.ghost) {
            root.ghost.Drag.drop()
            root.ghost.destroy()
            root.ghost = null
        }
        root.draggedIndex = -1
    }
}
