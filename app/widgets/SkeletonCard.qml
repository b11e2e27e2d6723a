import QtQuick
import Zorkamo.Widgets

// One placeholder card of a SkeletonList: the card surface (fill, border or shadow of the
// skeleton's style in `modelData`) around the shapes given as children.
Item {
    id: cell

    required property var modelData
    default property alias content: inner.data

    objectName: "skeletonCard"
    width: cell.ListView.view ? cell.ListView.view.width - cell.modelData.left - cell.modelData.right : 0
    height: box.height + cell.modelData.gap

    ShadowOf {
        visible: cell.modelData.shadow.a > 0
        target: box
        shadow: ({ color: cell.modelData.shadow, x: 0, y: 4, blur: 16, spread: 0 })
        cornerRadius: cell.modelData.radius
    }
    GradientSurface {
        id: box
        width: cell.width
        height: inner.childrenRect.height + 2 * cell.modelData.padding
        colors: [cell.modelData.fill]
        radius: cell.modelData.radius
        borderColor: cell.modelData.border
        borderWidth: cell.modelData.border.a > 0 ? 1 : 0

        Item {
            id: inner
            x: cell.modelData.padding
            y: cell.modelData.padding
            width: box.width - 2 * cell.modelData.padding
        }
    }
}
