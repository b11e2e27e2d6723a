pragma ComponentBehavior: Bound

import QtQuick
import Zorkamo.Widgets

// Cuts what it holds to a rounded rectangle of `radius`, drawing included. Renderers without
// shaders (the software renderer) draw a picture of it cut to the rounded rectangle instead, taken
// as it shows and again once the window rests after a change (a card, a cover that loads); what
// it holds still takes the taps. Content that must show a change at once (a stroke being drawn)
// calls takeAgain() with it; content that sets `pictured` false is cut to the plain rectangle.
Item {
    id: root

    property real radius: 0
    property bool pictured: true
    default property alias content: holder.data
    readonly property bool software: root.GraphicsInfo.api === GraphicsInfo.Software
    // The shader cuts the corners.
    readonly property bool rounded: root.radius > 0 && !root.software
    // The picture of the content, cut to the rounded rectangle, stands in for it.
    readonly property bool shownAsPicture: root.radius > 0 && root.software && root.pictured

    Item {
        id: holder
        objectName: "roundedClipHolder"
        anchors.fill: parent
        clip: true
        // Drawn through the picture below; still there for the pointer.
        opacity: root.shownAsPicture ? 0 : 1
        layer.enabled: root.rounded
        layer.effect: ShaderEffect {
            id: mask
            property size size: Qt.size(mask.width, mask.height)
            property real radius: root.radius
            fragmentShader: "qrc:/Zorkamo/Widgets/shaders/rounded_clip.frag.qsb"
        }
    }
    // The picture is taken again now (on the software renderer; elsewhere nothing happens).
    function takeAgain() {
        picture.takeAgain()
    }

    BlurredBackdrop {
        id: picture
        objectName: "roundedClipPicture"
        anchors.fill: parent
        visible: root.shownAsPicture
        backdrop: root.shownAsPicture ? holder : null
        sigma: 0
        radius: root.radius
        region: Qt.rect(0, 0, root.width, root.height)
    }
}
