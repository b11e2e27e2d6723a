import QtQuick
import Zorkamo.Widgets

// A skeleton placeholder shape over which a light band sweeps from left to right every 1200 ms.
// Without content it is the grey box of its own size and shape; with content (children) the band
// colours only the content's painted pixels (through a shader, or a picture of the content).
Item {
    id: root

    required property color baseColor
    required property color highlightColor
    // Corner radius of the rounded rectangle; ignored for a circle.
    property real radius: 0
    property bool circle: false
    // The item whose width one band crosses (the shapes of one skeleton under one sweep); null:
    // this shape's own width. Placeholders only.
    property Item bandItem: null
    default property alias child: holder.data

    readonly property bool hasChild: holder.children.length > 0
    readonly property bool masked: root.hasChild && root.GraphicsInfo.api !== GraphicsInfo.Software
    readonly property alias value: shimmerState.value

    implicitWidth: root.hasChild ? holder.childrenRect.width : 0
    implicitHeight: root.hasChild ? holder.childrenRect.height : 0

    Item {
        id: holder
        anchors.fill: parent
    }
    CustomShimmerWidgetState {
        id: shimmerState
        objectName: "shimmerState"
        anchors.fill: parent
        baseColor: root.baseColor
        highlightColor: root.highlightColor
        radius: root.radius
        circle: root.circle
        bandItem: root.bandItem
        contentItem: root.hasChild && !root.masked ? holder : null
        placeholder: !root.hasChild
        painting: !root.masked
    }
    ShaderEffectSource {
        id: maskSource
        sourceItem: root.masked ? holder : null
        hideSource: root.masked
        visible: false
    }
    ShaderEffect {
        objectName: "shimmerMask"
        anchors.fill: parent
        visible: root.masked
        property var source: maskSource
        property real bandOffset: shimmerState.bandOffset
        property color baseColor: root.baseColor
        property color highlightColor: root.highlightColor
        fragmentShader: "qrc:/Zorkamo/Widgets/shaders/shimmer_band.frag.qsb"
    }
}
