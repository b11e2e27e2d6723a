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
        shadow: ({color: Tokens.alpha(Tokens.shadow, root.emphasis ? 0.16 : 0.08), x: 0, y: root.emphasis ? 8 : 4,
                  blur: root.emphasis ? 24 : 12, spread: 0})
    }
    Rectangle {
        id: body
        anchors.fill: parent
        radius: Tokens.radiusXXLarge
        color: root.dark ? Tokens.card : Tokens.alpha("white", 1)
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(Tokens.secondaryText, root.dark ? 0.2 : 0.12)
    }
    Item {
        id: inner
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: root.height - 2 * root.padding
    }
}
