import QtQuick
import Zorkamo.Widgets

// Pinch, wheel and drag zoom of one picture. The limits and the spring-back live in `zoom`; the
// content fills this item and is scaled and moved as a whole.
Item {
    id: root

    property alias zoom: zoomState
    default property alias content: holder.data

    readonly property int glideDuration: Tokens.durationMedium
    // How far the current drag went on sideways past the zoomed picture's edge (logical pixels,
    // negative to the left); 0 when it did not, or when no drag runs.
    property real overdrag: 0
    // True while a drag pans the zoomed picture.
    readonly property bool dragging: drag.active

    // A drag that went on past the picture's edge ended (`overdrag` as it was then).
    signal overdragReleased(real overdrag)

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
            if (!drag.active) {
                zoomState.fling(drag.centroid.velocity.x, drag.centroid.velocity.y)
                if (root.overdrag !== 0)
                    root.overdragReleased(root.overdrag)
                root.overdrag = 0
            }
            drag.last = Qt.vector2d(0, 0)
        }
        onTranslationChanged: {
            let dx = drag.translation.x - drag.last.x
            const dy = drag.translation.y - drag.last.y
            drag.last = drag.translation
            // Coming back from past the edge gives that way back first, then pans again.
            if (root.overdrag !== 0 && dx * root.overdrag < 0) {
                const back = Math.abs(dx) >= Math.abs(root.overdrag) ? -root.overdrag : dx
                root.overdrag += back
                dx -= back
            }
            root.overdrag += zoomState.panBy(dx, dy).x
        }
    }
}
