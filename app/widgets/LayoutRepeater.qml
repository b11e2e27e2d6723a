import QtQuick
import Zorkamo.Widgets

// The Repeater to use when its delegates are the items of a Qt Quick layout (ColumnLayout,
// RowLayout, GridLayout).
//
// Qt 6.4's layouts keep a removed item in their arrangement until their next polish. A delegate
// the Repeater drops is deleted on the next turn of the event loop, and a layout resized between
// that turn and its next frame (a reply that changes a text's width, say) arranges the deleted
// item and takes the application down. This one has the layout bring its arrangement up to date
// right after the removal, before the dropped delegates are deleted.
Repeater {
    id: repeater

    onItemRemoved: (index, item) => {
        LayoutRefresh.dropNow(repeater.parent, item)
        LayoutRefresh.refreshSoon(repeater.parent)
    }
}
