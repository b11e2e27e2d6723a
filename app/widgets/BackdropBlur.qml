import QtQuick
import Zorkamo.Widgets

// What `backdrop` draws under this item, blurred by a two-pass Gaussian of `sigma` on the GPU and
// cut to a rounded rectangle of `radius`. `backdrop` is an item drawn below (a sibling of an
// ancestor, never an ancestor itself). Renderers without shaders (the software renderer) draw the
// same blur made on the CPU (BlurredBackdrop).
Item {
    id: root

    property Item backdrop: null
    property real sigma: Surfaces.glassBlur()
    property real radius: 0
    // The item whose moves the blur follows (its geometry is re-read when it changes).
    property Item follow: root.parent

    readonly property bool shown: root.backdrop !== null && root.width > 0 && root.height > 0
    readonly property bool software: root.GraphicsInfo.api === GraphicsInfo.Software
    // The shader passes draw the blur.
    readonly property bool active: root.shown && !root.software
    // Room around the item so its edges blur with what lies beside it.
    readonly property real margin: Math.ceil(3 * root.sigma)
    readonly property real fullWidth: root.width + 2 * root.margin
    readonly property real fullHeight: root.height + 2 * root.margin

    visible: root.shown

    // The box of `margin` around the item in the backdrop's coordinates.
    function backdropRect(margin: real, shown: bool): rect {
        if (!shown)
            return Qt.rect(0, 0, 0, 0)
        // The followed item's and the backdrop's geometry, read so the binding follows them.
        void (root.follow ? root.follow.x + root.follow.y + root.follow.width + root.follow.height : 0)
        void (root.backdrop.width + root.backdrop.height)
        const r = root.mapToItem(root.backdrop, -margin, -margin, root.width + 2 * margin, root.height + 2 * margin)
        return Qt.rect(r.x, r.y, r.width, r.height)
    }

    BlurredBackdrop {
        objectName: "backdropBlurPicture"
        anchors.fill: parent
        visible: root.software
        backdrop: root.software ? root.backdrop : null
        sigma: root.sigma
        radius: root.radius
        region: root.backdropRect(0, root.shown && root.software)
    }

    ShaderEffectSource {
        id: behind
        sourceItem: root.active ? root.backdrop : null
        sourceRect: root.backdropRect(root.margin, root.active)
        visible: false
    }
    ShaderEffect {
        id: horizontal
        visible: root.active
        property var source: behind
        property vector2d tapStep: Qt.vector2d(root.sigma / 5 / root.fullWidth, 0)
        property size size: Qt.size(root.fullWidth, root.fullHeight)
        property rect inner: Qt.rect(0, 0, 0, 0)
        property real radius: 0
        x: -root.margin
        y: -root.margin
        width: root.fullWidth
        height: root.fullHeight
        fragmentShader: "qrc:/Zorkamo/Widgets/shaders/gaussian_blur.frag.qsb"
    }
    ShaderEffectSource {
        id: horizontalPass
        sourceItem: root.active ? horizontal : null
        hideSource: true
        visible: false
    }
    ShaderEffect {
        objectName: "backdropBlur"
        visible: root.active
        property var source: horizontalPass
        property vector2d tapStep: Qt.vector2d(0, root.sigma / 5 / root.fullHeight)
        property size size: Qt.size(root.fullWidth, root.fullHeight)
        property rect inner: Qt.rect(root.margin, root.margin, root.width, root.height)
        property real radius: root.radius
        x: -root.margin
        y: -root.margin
        width: root.fullWidth
        height: root.fullHeight
        fragmentShader: "qrc:/Zorkamo/Widgets/shaders/gaussian_blur.frag.qsb"
    }
}
