import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// Where a reader sheet takes a drag down (lying under its content, whose buttons keep their
// taps): the sheet follows the finger by `offset`; let go past a quarter of its height, or in a
// quick swipe down, it closes; short of that it goes back. A drag that starts in a list of the
// sheet that scrolls, or in a text field, is theirs. The offset is dropped when the sheet opens
// again, so a sheet that closed by a drag does not jump back while it leaves.
Item {
    id: grip

    required property Popup sheet
    // Where the sheet's lists and fields are looked for.
    property Item scope: grip.parent
    readonly property real offset: drag.offset
    // The band around the grip that still takes a press: the sheet's padding, where the grip lies
    // inside it, so that a drag from the sheet's edges moves it too.
    property alias margin: drag.margin

    z: -1

    Connections {
        target: grip.sheet
        function onAboutToShow() { drag.reset() }
    }

    SheetDragHandler {
        id: drag
        sheetHeight: grip.sheet.height
        scope: grip.scope
        onDismissed: grip.sheet.close()
    }
}
