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

        BackdropBlur {
            objectName: "glassBlur"
            anchors.fill: parent
            backdrop: root.backdrop
            radius: root.borderRadius
            follow: root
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
