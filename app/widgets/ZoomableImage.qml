import QtQuick
import Zorkamo.Widgets

// Pinch, wheel and drag zoom of one picture. The limits and the spring-back live in `zoom`; the
// content fills this item and is scaled and moved as a whole.
Item {
    id: root

    property alias zoom: zoomState
    default property alias content: holder.data

    readonly property int glideDuration: Tokens.durationMedium

    clip: true

    ZoomState {
        id: zoomState
        viewport: Qt.size(root.width, root.height)
    }

    Item {
        id: holder
        objectName: "zoomContent"
        width: root.width
        height: root.height
        x: zoomState.offset.x
        y: zoomState.offset.y
        scale: zoomState.scale
        Behavior on scale {
            enabled: !pinchArea.pinch.active
            NumberAnimation { duration: zoomState.springBackDuration; easing.type: Easing.OutCubic }
        }
        // The glide of a pan released with speed.
        Behavior on x {
            enabled: zoomState.gliding
            NumberAnimation {
                id: glideX
                duration: root.glideDuration
                easing.type: Easing.OutCubic
                onRunningChanged: if (!glideX.running && !glideY.running) zoomState.endGlide()
            }
        }
        Behavior on y {
            enabled: zoomState.gliding
            NumberAnimation {
                id: glideY
                duration: root.glideDuration
                easing.type: Easing.OutCubic
                onRunningChanged: if (!glideX.running && !glideY.running) zoomState.endGlide()
            }
        }
    }

    PinchArea {
        id: pinchArea
        anchors.fill: parent
        onPinchStarted: zoomState.beginPinch()
        onPinchUpdated: pinch => zoomState.pinch(pinch.scale)
        onPinchFinished: zoomState.endPinch()
    }
    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => zoomState.wheel(event.angleDelta.y)
    }
    DragHandler {
        id: drag
        target: null
        enabled: zoomState.zoomed
        property vector2d last: Qt.vector2d(0, 0)
        onActiveChanged: {
            if (!drag.active)
                zoomState.fling(drag.centroid.velocity.x, drag.centroid.velocity.y)
            drag.last = Qt.vector2d(0, 0)
        }
        onTranslationChanged: {
            zoomState.panBy(drag.translation.x - drag.last.x, drag.translation.y - drag.last.y)
            drag.last = drag.translation
        }
    }
}
