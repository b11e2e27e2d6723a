import QtQuick
import Zorkamo.Widgets

// A blurred, translucent panel (frosted glass). What lies behind it is taken from `backdrop`, the
// item drawn under the panel (a sibling, never one of the panel's ancestors), and blurred with a
// Gaussian of sigma 10 on the GPU, cut to the panel's rounded shape. Renderers without shaders
// (the software renderer) show the translucent fill alone. The panel renders on its own layer, so
// the blur is not redone when only its surroundings repaint.
Item {
    id: root

    default property alias child: content.data
    property Item backdrop: null
    property real borderRadius: Surfaces.glassRadius()
    property color color: Surfaces.glassFill(Tokens.dark)
    property real padding: 0

    readonly property bool blurred: root.backdrop !== null && root.GraphicsInfo.api !== GraphicsInfo.Software
                                    && root.width > 0 && root.height > 0

    implicitWidth: content.childrenRect.width + 2 * root.padding
    implicitHeight: content.childrenRect.height + 2 * root.padding

    ShadowOf {
        target: panel
        shadow: Surfaces.glassShadow(Tokens.dark)
        cornerRadius: root.borderRadius
    }

    Item {
        id: panel
        anchors.fill: parent
        clip: true
        layer.enabled: root.blurred

        Item {
            id: blur

            // Room around the panel so its edges blur with what lies beside it.
            readonly property real margin: Math.ceil(3 * Surfaces.glassBlur())
            readonly property real sigma: Surfaces.glassBlur()
            readonly property real fullWidth: root.width + 2 * blur.margin
            readonly property real fullHeight: root.height + 2 * blur.margin

            function backdropRect(): rect {
                if (!root.blurred)
                    return Qt.rect(0, 0, 0, 0)
                // The panel's and the backdrop's geometry, read so the binding follows them.
                void (root.x + root.y + root.width + root.height + root.backdrop.width + root.backdrop.height)
                const r = root.mapToItem(root.backdrop, -blur.margin, -blur.margin, blur.fullWidth, blur.fullHeight)
                return Qt.rect(r.x, r.y, r.width, r.height)
            }

            visible: root.blurred

            ShaderEffectSource {
                id: behind
                sourceItem: root.blurred ? root.backdrop : null
                sourceRect: blur.backdropRect()
                visible: false
            }
            ShaderEffect {
                id: horizontal
                property var source: behind
                property vector2d tapStep: Qt.vector2d(blur.sigma / 5 / blur.fullWidth, 0)
                property size size: Qt.size(blur.fullWidth, blur.fullHeight)
                property rect inner: Qt.rect(0, 0, 0, 0)
                property real radius: 0
                x: -blur.margin
                y: -blur.margin
                width: blur.fullWidth
                height: blur.fullHeight
                fragmentShader: "qrc:/Zorkamo/Widgets/shaders/gaussian_blur.frag.qsb"
            }
            ShaderEffectSource {
                id: horizontalPass
                sourceItem: root.blurred ? horizontal : null
                hideSource: true
                visible: false
            }
            ShaderEffect {
                objectName: "glassBlur"
                property var source: horizontalPass
                property vector2d tapStep: Qt.vector2d(0, blur.sigma / 5 / blur.fullHeight)
                property size size: Qt.size(blur.fullWidth, blur.fullHeight)
                property rect inner: Qt.rect(blur.margin, blur.margin, root.width, root.height)
                property real radius: root.borderRadius
                x: -blur.margin
                y: -blur.margin
                width: blur.fullWidth
                height: blur.fullHeight
                fragmentShader: "qrc:/Zorkamo/Widgets/shaders/gaussian_blur.frag.qsb"
            }
        }
        // The top highlight, cut to the panel like everything inside it.
        ShadowOf {
            target: glass
            shadow: Surfaces.glassHighlight(Tokens.dark)
            cornerRadius: root.borderRadius
            inside: true
        }
        GradientSurface {
            id: glass
            objectName: "glassSurface"
            anchors.fill: parent
            colors: [root.color]
            radius: root.borderRadius
            borderColor: Surfaces.glassBorder(Tokens.dark)
            borderWidth: 1
        }
        Item {
            id: content
            objectName: "glassContent"
            anchors.fill: parent
            anchors.margins: root.padding
        }
    }
}
