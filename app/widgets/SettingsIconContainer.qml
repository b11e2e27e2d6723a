pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets

// The icon tile of a settings row: 40 x 40, a diagonal primary gradient with a glow, a white icon.
Item {
    id: root

    required property string icon

    implicitWidth: 40
    implicitHeight: 40

    readonly property string tilePath: KitStyle.roundedRectPath(40, 40, 12)

    // The tile's soft glow in the primary colour, 4 px below it.
    ShadowOf {
        target: tileBox
        shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 4, blur: 8, spread: 0})
        cornerRadius: 12
    }
    Item {
        id: tileBox
        width: 40
        height: 40
    }
    // Made anew each time this item enters a window: see KitIcon.qml.
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape {
            width: 40
            height: 40
            ShapeClipping {}
            ShapePath {
                strokeWidth: -1
                fillGradient: LinearGradient {
                    x1: 0; y1: 0
                    x2: 40; y2: 40
                    GradientStop { position: 0; color: Tokens.primary }
                    GradientStop { position: 1; color: Tokens.alpha(Tokens.primary, 0.8) }
                }
                PathSvg { path: root.tilePath }
            }
        }
    }
    KitIcon {
        anchors.centerIn: parent
        name: root.icon
        size: 20
        color: "white"
    }
}
