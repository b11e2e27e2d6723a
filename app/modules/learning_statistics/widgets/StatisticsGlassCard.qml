import QtQuick
import Zorkamo.Widgets

// The frosted card the statistics page's tabs draw their cards with: translucent fill, faint
// border and soft shadow, darker in dark mode. With `tappable` a tap runs `tapped`.
OptimizedFrostedGlass {
    id: root

    property bool tappable: false
    signal tapped()

    padding: Tokens.spacingLarge
    borderRadius: Tokens.radiusLarge

    TapHandler {
        enabled: root.tappable
        onTapped: root.tapped()
    }
}
