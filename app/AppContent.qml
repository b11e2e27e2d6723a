import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.App

// What the root view holds: the navigation stack over the whole window, every text in it at the
// user's text scale, and the overlays over the pages. A tap anywhere outside a text field takes
// the keyboard focus away from it: to the sheet the field is in (an item with `keepsKeyboard`),
// so the sheet's Escape still works, else to the root. A tap while no text field has the focus
// leaves the focus where it is (a sheet keeps its keys after a tap on it).
Item {
    id: root

    AppTextScale {
        objectName: "appTextScale"
    }

    // The same on a scrolling list, which keeps the tap from the handler below.
    AppFocusTaps {
        objectName: "appFocusTaps"
    }
    TapHandler {
        onTapped: (eventPoint) => {
            const focused = root.Window.activeFocusItem
            if (!focused || !("cursorPosition" in focused) || !("selectedText" in focused))
                return
            if (focused.contains(focused.mapFromItem(root, eventPoint.position)))
                return
            let holder = focused.parent
            while (holder && holder !== root && !(holder.keepsKeyboard ?? false))
                holder = holder.parent
            holder = holder ?? root
            holder.forceActiveFocus()
        }
    }

    NavigationHost {
        id: navigation
        objectName: "navigationHost"
        anchors.fill: parent
    }

    // Celebration effects, the holiday banner and the dancing bear, over every page.
    AppOverlay {
        objectName: "appOverlay"
        anchors.fill: parent
        z: 800
    }
    ToastHost {
        backdrop: navigation
    }
    // The snackbars of the check-in screens, over the pages and under the dialogs.
    SnackbarHost {}
    DialogHost {}
    // The new-version card of the update check, above the other dialogs.
    UpdateDialog {}
}
