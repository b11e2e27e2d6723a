import QtQuick
import Zorkamo.Widgets

// A blurred, translucent panel (frosted glass). What lies behind it is taken from `backdrop`, the
// item drawn under the panel (a sibling, never one of the panel's ancestors), else from the
// background of the page the panel stands on, and blurred with a Gaussian of sigma `blur` on the
// GPU, cut to the panel's rounded shape. The fill is one colour,
// or a diagonal gradient (top left to bottom right) when `colors` holds several. A panel that
// sits on an edge of the window rounds only its top corners (`roundBottom` false): its bottom
// edge, border and shadow end square at its own bottom. Renderers without shaders (the software
// renderer) draw the same blur made on the CPU once (BackdropBlur). With shaders the panel renders
// on its own layer, so the blur is not redone when only its surroundings or its content repaint.
Item {
    id: root

    default property alias child: content.data
    property Item backdrop: null
    // What the glass blurs: `backdrop`, else the nearest page's background, found once the panel
    // is placed and followed when the page changes it (a background picture chosen or dropped). A
    // panel on another panel or on a card stands on that surface's fill, and one outside a page on
    // nothing of a page's: those blur nothing of their own. Inside a scrolling area the blur
    // follows the scroll.
    readonly property Item behind: root.backdrop ?? root.pageBackdrop
    property Item pageBackdrop: null
    property Item scroller: null
    Component.onCompleted: {
        for (let p = root.parent; p; p = p.parent) {
            if (!root.scroller && p instanceof Flickable)
                root.scroller = p.contentItem
            if (p.objectName === "glassPanel" || p instanceof AppCardBackground || p instanceof SettingsCardWidget)
                break
            if (p instanceof AppBackground) {
                const page = p
                root.pageBackdrop = Qt.binding(() => page.backdrop)
                break
            }
        }
    }
    property real borderRadius: Surfaces.glassRadius()
    property real blur: Surfaces.glassBlur()
    property color color: Surfaces.glassFill(Tokens.dark)
    property var colors: [root.color]
    property bool roundBottom: true
    property real padding: 0
    // The drop shadow, the glass's own hairline border and its inner top highlight; a panel that
    // draws its own outline sets the border's width to 0.
    property var shadow: Surfaces.glassShadow(Tokens.dark)
    property color borderColor: Surfaces.glassBorder(Tokens.dark)
    property real borderWidth: 1
    property bool highlight: true

    readonly property bool blurred: root.behind !== null && root.GraphicsInfo.api !== GraphicsInfo.Software
                                    && root.width > 0 && root.height > 0
    // How far the rounded box reaches below the panel when only the top corners are rounded.
    readonly property real overhang: root.roundBottom ? 0 : root.borderRadius

    // The content's natural size: the largest of its items' own implicit sizes. Where those items
    // lie and how large they are drawn depends on the panel's size, so their bounding box would
    // make the panel's size depend on itself.
    implicitWidth: root.contentExtent("implicitWidth") + 2 * root.padding
    implicitHeight: root.contentExtent("implicitHeight") + 2 * root.padding

    function contentExtent(name: string): real {
        let extent = 0;
        for (let i = 0; i < content.children.length; ++i)
            extent = Math.max(extent, content.children[i][name]);
        return extent;
    }

    // Changes whenever the panel moves or resizes in its parent or its scrolling area scrolls, so
    // the blur under it is taken again from where the panel now is.
    Item {
        id: placement
        visible: false
        x: root.x + (root.scroller ? root.scroller.x : 0)
        y: root.y + (root.scroller ? root.scroller.y : 0)
        width: root.width
        height: root.height
    }

    // Cuts the overhang (and what of the shadow lies below the panel) off; room is left on the
    // other sides for the shadow.
    Item {
        id: cut
        readonly property real room: shadow.extent + Math.abs(shadow.shadow.x) + Math.abs(shadow.shadow.y)
        x: -cut.room
        y: -cut.room
        width: root.width + 2 * cut.room
        height: root.height + cut.room + (root.roundBottom ? cut.room : 0)
        clip: !root.roundBottom

        ShadowOf {
            id: shadow
            target: panel
            shadow: root.shadow
            cornerRadius: root.borderRadius
        }

        Item {
            id: panel
            objectName: "glassPanel"
            x: cut.room
            y: cut.room
            width: root.width
            height: root.height + root.overhang
            clip: true

            // The glass alone on a layer of its own: what moves in the content above it (a sweep,
            // a ticking figure) draws over the layer's texture without blurring the backdrop again.
            Item {
                objectName: "glassLayer"
                anchors.fill: parent
                layer.enabled: root.blurred

                BackdropBlur {
                    objectName: "glassBlur"
                    anchors.fill: parent
                    backdrop: root.behind
                    sigma: root.blur
                    radius: root.borderRadius
                    follow: placement
                }
                // The top highlight, cut to the panel like everything inside it.
                ShadowOf {
                    visible: root.highlight
                    target: glass
                    shadow: Surfaces.glassHighlight(Tokens.dark)
                    cornerRadius: root.borderRadius
                    inside: true
                }
                GradientSurface {
                    id: glass
                    objectName: "glassSurface"
                    anchors.fill: parent
                    colors: root.colors
                    radius: root.borderRadius
                    borderColor: root.borderColor
                    borderWidth: root.borderWidth
                }
            }
            Item {
                id: content
                objectName: "glassContent"
                x: root.padding
                y: root.padding
                width: root.width - 2 * root.padding
                height: root.height - 2 * root.padding
            }
        }
    }
}
