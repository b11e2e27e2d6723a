import QtQuick
import Zorkamo.Widgets

// The soft shadow of a rounded box `target` (a sibling), from a shadow map
// {color, x, y, blur, spread}; with `inside` only the part within the box itself is painted.
SurfaceShadow {
    id: root

    required property Item target
    required property var shadow
    property real cornerRadius: 0
    // Paint only inside the target's own rounded box.
    property bool inside: false

    color: root.shadow.color
    blur: root.shadow.blur
    spread: root.shadow.spread
    radius: root.cornerRadius
    x: root.target.x + root.shadow.x - root.extent
    y: root.target.y + root.shadow.y - root.extent
    width: root.target.width + 2 * root.extent
    height: root.target.height + 2 * root.extent
    clipRect: root.inside ? Qt.rect(root.extent - root.shadow.x, root.extent - root.shadow.y, root.target.width,
                                    root.target.height)
                          : Qt.rect(0, 0, 0, 0)
}
