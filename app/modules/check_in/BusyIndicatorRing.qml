import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// The white spinner of the check-in button while the check-in runs, 24 by 24.
BusyIndicator {
    id: root
    objectName: "checkInSpinner"
    width: Tokens.iconSizeLarge
    height: Tokens.iconSizeLarge
    running: root.visible
    palette.dark: "white"
}
