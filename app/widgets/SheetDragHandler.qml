import QtQuick

// A bottom sheet's drag down, over the whole of the item it sits in: the sheet follows the finger
// by `offset` (its position adds it), and let go past a quarter of `sheetHeight`, or in a swipe
// down faster than 700 px/s, it is `dismissed`; short of that `offset` goes back to 0. It takes
// over from the taps of the buttons, chips and rows under it, which still act on a tap. A drag that
// starts in a list of the sheet that scrolls up and down is left to the list, and one in a text
// field to the field (it selects; a read-only text that selects nothing is no field), and so is one
// that starts on an item whose `keepsDrags` is true (an embedded web page, which scrolls, selects
// and drags by itself). The sheet calls reset() as it opens, so that each opening starts
// at rest. The lists and fields are looked for under `scope`, the item the handler sits in unless
// it lies over the sheet's content as a sibling. A press in the top `headerHeight` of `scope` (a
// sheet's handle and header, above a list that scrolls) always moves the sheet.
DragHandler {
    id: drag

    property real sheetHeight: 0
    property real offset: 0
    property Item scope: drag.parent
    property real headerHeight: 0
    signal dismissed()

    // The platform's drag threshold, kept for the drags the sheet takes.
    property int usualThreshold: 0
    Component.onCompleted: drag.usualThreshold = drag.dragThreshold

    function reset() {
        drag.offset = 0
    }

    function inHeader(scenePoint: point): bool {
        return drag.scope.mapFromItem(null, scenePoint.x, scenePoint.y).y < drag.headerHeight
    }

    // Whether `scenePoint` lies in a list that scrolls vertically or a text field under `item`.
    function ownsDrag(item: Item, scenePoint: point): bool {
        const children = item.children
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (!child.visible)
                continue
            const p = child.mapFromItem(null, scenePoint.x, scenePoint.y)
            const inside = p.x >= 0 && p.y >= 0 && p.x < child.width && p.y < child.height
            // What a clipping item cuts off (the rows of a list scrolled out of sight) takes no press.
            if (child.clip && !inside)
                continue
            if (inside && child.keepsDrags === true)
                return true
            if (child instanceof Flickable) {
                if (inside && child.flickableDirection !== Flickable.HorizontalFlick
                        && child.contentHeight > child.height + 1)
                    return true
            } else if (child instanceof TextInput || child instanceof TextEdit) {
                // A read-only text that selects nothing (a text of tappable words) is no field.
                if (inside && (!child.readOnly || child.selectByMouse))
                    return true
                continue
            }
            if (drag.ownsDrag(child, scenePoint))
                return true
        }
        return false
    }

    target: null
    xAxis.enabled: false
    grabPermissions: PointerHandler.CanTakeOverFromAnything
    // At each press: over such a list or field the drag stays theirs (this one never starts).
    onGrabChanged: (transition, point) => {
        if (transition === PointerDevice.GrabPassive)
            drag.dragThreshold = !drag.inHeader(point.scenePressPosition)
                    && drag.ownsDrag(drag.scope, point.scenePressPosition) ? 30000 : drag.usualThreshold
    }
    onTranslationChanged: if (drag.active) drag.offset = Math.max(0, drag.translation.y)
    onActiveChanged: {
        if (drag.active)
            return
        if (drag.offset > drag.sheetHeight / 4 || drag.centroid.velocity.y > 700)
            drag.dismissed()
        else
            drag.offset = 0
    }
}
