pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets

// Cuts what it holds to a rounded rectangle of `radius`, drawing included. Renderers without
// shaders (the software renderer) cut to the plain rectangle instead.
Item {
    id: root

    property real radius: 0
    default property alias content: holder.data
    readonly property bool rounded: root.radius > 0 && root.GraphicsInfo.api !== GraphicsInfo.Software

    Item {
        id: holder
        objectName: "roundedClipHolder"
        anchors.fill: parent
        clip: true
        layer.enabled: root.rounded
        layer.effect: ShaderEffect {
            id: mask
            property size size: Qt.size(mask.width, mask.height)
            property real radius: root.radius
            fragmentShader: "qrc:/Zorkamo/Widgets/shaders/rounded_clip.frag.qsb"
        }
    }
}
