import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets

// The root view: the navigation stack over the whole window. A tap anywhere outside a text field
// takes the keyboard focus away from it.
Item {
    id: root

    TapHandler {
        onTapped: root.forceActiveFocus()
    }

    NavigationHost {
        objectName: "navigationHost"
        anchors.fill: parent
    }

    ToastHost {}
    DialogHost {}
}
