import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.EpubReader

// The reader's settings sheet at the bottom, over black at 30 %: for now the page backgrounds.
Drawer {
    id: root

    required property EpubReaderViewController controller
    readonly property bool dark: Tokens.dark

    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: selector.height + 2 * Tokens.spacingXLarge
    Overlay.modal: Rectangle { color: EpubReaderLook.sheetBarrier() }

    background: Rectangle {
        color: EpubReaderLook.drawerBackground(root.dark)
        radius: Tokens.radiusXLarge
    }

    EpubReaderThemeSelector {
        id: selector
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge
        width: root.width - 2 * Tokens.spacingXLarge
        controller: root.controller
    }
}
