import QtQuick
import Zorkamo.Widgets

// The card every progressive stage is framed in: full width, rounded, a faint border, the
// standard or (with `emphasis`) the emphasis shadow, dark slate or white by the theme.
Item {
    id: root

    property bool dark: Tokens.dark
    property bool emphasis: false
    property real padding: Tokens.spacingLarge
    default property alias content: inner.data

    implicitHeight: inner.childrenRect.height + 2 * root.padding

    ShadowOf {
        target: body
        cornerRadius: body.radius
        // The theme's standard shadow, or its emphasis one: a glow of the primary colour.
        shadow: root.emphasis ? ({color: Tokens.alpha(Tokens.primary, root.dark ? 0.3 : 0.15), x: 0, y: 8, blur: 24, spread: -4})
                              : KitStyle.standardShadow(root.dark)
    }
    Rectangle {
        id: body
        anchors.fill: parent
        radius: Tokens.radiusXXLarge
        color: root.dark ? Tokens.card : Tokens.alpha("white", 1)
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(Tokens.secondaryText, 0.12)
    }
    Item {
        id: inner
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: root.height - 2 * root.padding
    }
}
