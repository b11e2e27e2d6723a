import QtQuick

// Paints the layers RecordPlayerGeometry works out, in their order.
Canvas {
    id: root

    property var layers: []
    // The drawing moved by `offset`, then turned by `turn` degrees clockwise about `pivot` (both
    // in the canvas's own pixels).
    property point offset: Qt.point(0, 0)
    property real turn: 0
    property point pivot: Qt.point(0, 0)

    onLayersChanged: root.requestPaint()
    onOffsetChanged: root.requestPaint()
    onTurnChanged: root.requestPaint()
    onPivotChanged: root.requestPaint()
    onWidthChanged: root.requestPaint()
    onHeightChanged: root.requestPaint()

    function paintStyle(ctx: var, layer: var): var {
        if (!layer.gradient)
            return layer.color
        const g = layer.gradient
        const gradient = ctx.createRadialGradient(g.x0, g.y0, g.r0, g.x1, g.y1, g.r1)
        gradient.addColorStop(0, g.from)
        gradient.addColorStop(1, g.to)
        return gradient
    }

    onPaint: {
        const ctx = root.getContext("2d")
        ctx.reset()
        if (root.turn !== 0) {
            ctx.translate(root.pivot.x, root.pivot.y)
            ctx.rotate(root.turn * Math.PI / 180)
            ctx.translate(-root.pivot.x, -root.pivot.y)
        }
        ctx.translate(root.offset.x, root.offset.y)
        for (let i = 0; i < root.layers.length; ++i) {
            const layer = root.layers[i]
            ctx.beginPath()
            if (layer.op === "fill") {
                ctx.arc(layer.cx, layer.cy, layer.r, 0, 2 * Math.PI)
                ctx.fillStyle = root.paintStyle(ctx, layer)
                ctx.fill()
            } else if (layer.op === "stroke") {
                ctx.arc(layer.cx, layer.cy, layer.r, 0, 2 * Math.PI)
                ctx.lineWidth = layer.width
                ctx.strokeStyle = layer.color
                ctx.stroke()
            } else if (layer.op === "line") {
                ctx.moveTo(layer.x1, layer.y1)
                ctx.lineTo(layer.x2, layer.y2)
                ctx.lineWidth = layer.width
                ctx.strokeStyle = layer.color
                ctx.stroke()
            } else if (layer.op === "arc") {
                ctx.arc(layer.cx, layer.cy, layer.r, layer.start, layer.start + layer.sweep)
                ctx.lineWidth = layer.width
                ctx.strokeStyle = layer.color
                ctx.stroke()
            } else if (layer.op === "triangle") {
                const p = layer.points
                ctx.moveTo(p[0], p[1])
                ctx.lineTo(p[2], p[3])
                ctx.lineTo(p[4], p[5])
                ctx.closePath()
                ctx.fillStyle = layer.color
                ctx.fill()
            } else if (layer.op === "curve") {
                ctx.moveTo(layer.x1, layer.y1)
                ctx.quadraticCurveTo(layer.cx, layer.cy, layer.x2, layer.y2)
                ctx.lineWidth = layer.width
                ctx.lineCap = "round"
                ctx.strokeStyle = layer.color
                ctx.stroke()
            }
        }
    }
}
