import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.App

// What the root view holds: the navigation stack over the whole window, every text in it at the
// user's text scale, and the overlays over the pages. A tap anywhere outside a text field takes
// the keyboard focus away from it.
Item {
    id: root

    AppTextScale {
        objectName: "appTextScale"
    }

    TapHandler {
        onTapped: root.forceActiveFocus()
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
