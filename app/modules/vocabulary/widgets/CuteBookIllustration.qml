import QtQuick
import Zorkamo.Widgets

// The signed-out view's picture: a soft halo in the accent colour behind a smiling open book with
// round glasses, the letters "А" and "Я" tilted outwards and three small stars. Drawn in a
// 200-unit box scaled to the item's width.
Canvas {
    id: root
    ModulePalette { id: moduleColors; source: ":/vocabulary/palette.json" }

    required property color color
    required property bool isDarkMode

    onColorChanged: requestPaint()
    onIsDarkModeChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        const c = root.color
        const accent = (a) => Qt.rgba(c.r, c.g, c.b, a)
        ctx.reset()
        const w = root.width
        const h = root.height
        // Halo: two concentric discs.
        ctx.fillStyle = accent(0.08)
        ctx.beginPath(); ctx.arc(w / 2, h / 2, w / 2, 0, 2 * Math.PI); ctx.fill()
        ctx.fillStyle = accent(0.12)
        ctx.beginPath(); ctx.arc(w / 2, h / 2, w * 0.38, 0, 2 * Math.PI); ctx.fill()

        ctx.save()
        const s = w / 200
        ctx.translate((w - 200 * s) / 2, (h - 200 * s) / 2)
        ctx.scale(s, s)

        const book = (dx, dy) => {
            ctx.beginPath()
            ctx.moveTo(40 + dx, 62 + dy)
            ctx.quadraticCurveTo(70 + dx, 50 + dy, 100 + dx, 64 + dy)
            ctx.quadraticCurveTo(130 + dx, 50 + dy, 160 + dx, 62 + dy)
            ctx.lineTo(160 + dx, 142 + dy)
            ctx.quadraticCurveTo(130 + dx, 130 + dy, 100 + dx, 144 + dy)
            ctx.quadraticCurveTo(70 + dx, 130 + dy, 40 + dx, 142 + dy)
            ctx.closePath()
        }
        // Shadow, cover, pages.
        ctx.fillStyle = Tokens.alpha("black", root.isDarkMode ? 0.35 : 0.12)
        book(4, 8); ctx.fill()
        ctx.fillStyle = root.isDarkMode ? "#4A6FA5" : "#8EC5FF"
        book(0, 4); ctx.fill()
        ctx.fillStyle = root.isDarkMode ? "#D9DEE7" : "#FFFFFF"
        book(0, 0); ctx.fill()
        ctx.strokeStyle = Tokens.alpha("black", 0.08)
        ctx.lineWidth = 2
        ctx.beginPath(); ctx.moveTo(100, 66); ctx.lineTo(100, 142); ctx.stroke()

        // Face: glasses, eyes, cheeks and smile.
        ctx.strokeStyle = moduleColors.color("illustrationInk")
        ctx.lineWidth = 3
        for (const x of [78, 122]) {
            ctx.beginPath(); ctx.arc(x, 92, 12, 0, 2 * Math.PI); ctx.stroke()
            ctx.fillStyle = moduleColors.color("illustrationInk")
            ctx.beginPath(); ctx.arc(x, 93, 4, 0, 2 * Math.PI); ctx.fill()
        }
        ctx.beginPath(); ctx.moveTo(90, 92); ctx.lineTo(110, 92); ctx.stroke()
        ctx.fillStyle = "rgba(255, 120, 140, 0.45)"
        for (const x of [66, 134]) {
            ctx.beginPath(); ctx.ellipse(x - 7, 108, 14, 8); ctx.fill()
        }
        ctx.beginPath(); ctx.arc(100, 110, 9, 0.15 * Math.PI, 0.85 * Math.PI); ctx.stroke()

        // The letters, tilted outwards.
        ctx.fillStyle = c
        ctx.font = "bold 30px sans-serif"
        ctx.save(); ctx.translate(22, 74); ctx.rotate(-0.3); ctx.fillText("А", -10, 10); ctx.restore()
        ctx.save(); ctx.translate(178, 74); ctx.rotate(0.3); ctx.fillText("Я", -10, 10); ctx.restore()

        // Stars.
        ctx.fillStyle = Tokens.materialStar
        const star = (cx, cy, r) => {
            ctx.beginPath()
            for (let i = 0; i < 10; ++i) {
                const a = -Math.PI / 2 + i * Math.PI / 5
                const rr = i % 2 === 0 ? r : r * 0.45
                ctx.lineTo(cx + rr * Math.cos(a), cy + rr * Math.sin(a))
            }
            ctx.closePath()
            ctx.fill()
        }
        star(50, 34, 8); star(150, 30, 6); star(168, 150, 7)
        ctx.restore()
    }
}
