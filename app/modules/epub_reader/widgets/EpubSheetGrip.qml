import QtQuick
import QtQuick.Controls

// Where a reader sheet takes a drag down (its handle and header): the sheet follows the finger by
// `offset`; let go past a quarter of its height, or in a quick swipe down, it closes; short of
// that it goes back. The offset
// is dropped when the sheet opens again, so a sheet that closed by a drag does not jump back
// while it leaves.
Item {
    id: grip

    required property Popup sheet
    readonly property real offset: drag.offset

    Connections {
        target: grip.sheet
        function onAboutToShow() { drag.offset = 0 }
    }

    DragHandler {
        id: drag
        property real offset: 0
        target: null
        xAxis.enabled: false
        // The sheet's own flickable content beneath must not take it over.
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        // Measured in the window from where the press landed: the grip moves with the sheet, and a
        // drag taken over from a button or a row follows from its first pixel.
        onCentroidChanged: if (drag.active) drag.offset = Math.max(0, drag.centroid.scenePosition.y - drag.centroid.scenePressPosition.y)
        onActiveChanged: {
            if (drag.active)
                return
            if (drag.offset > grip.sheet.height / 4 || drag.centroid.velocity.y > 700)
                grip.sheet.close()
            else
                drag.offset = 0
        }
    }
}
