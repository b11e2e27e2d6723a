import QtQuick
import Zorkamo.Widgets

// The white spinner of the check-in button while the check-in runs: a ring 24 by 24, stroke 2.5.
ProgressRing {
    id: root
    objectName: "checkInSpinner"
    width: Tokens.iconSizeLarge
    height: Tokens.iconSizeLarge
    strokeWidth: 2.5
    color: "white"
}
