import QtQuick
import Zorkamo.Widgets

// The dimmer of a modal popup (`Overlay.modal`) that also blurs what lies under it: the window's
// content, the lowest item with a size beside the popup layer (layers stacked above the content,
// such as the toast layer, stay sharp). The software renderer draws no blur, so there it is the
// dimming colour alone.
Item {
    id: root

    property color color: Tokens.alpha("black", 0.35)
    property real sigma: Surfaces.glassBlur()
    readonly property Item content: root.contentBelow()

    function contentBelow(): Item {
        const overlay = root.parent
        const window = overlay ? overlay.parent : null
        if (!window)
            return null
        const siblings = window.children
        let lowest = null
        for (let i = 0; i < siblings.length; ++i) {
            const item = siblings[i]
            if (item !== overlay && item.width > 0 && item.height > 0 && (lowest === null || item.z < lowest.z))
                lowest = item
        }
        return lowest
    }

    BackdropBlur {
        objectName: "modalBackdropBlur"
        anchors.fill: parent
        backdrop: root.content
        sigma: root.sigma
    }
    Rectangle {
        anchors.fill: parent
        color: root.color
    }
}
