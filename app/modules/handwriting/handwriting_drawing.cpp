/*
 * Computes the geometry of paper rulings, practice grids and smoothed strokes, and paints it in
 * two Quick items. The geometry functions are pure: PaperRuling::of and PracticeGrid::of return
 * lines and dots for a size, and smoothStrokePath returns a path. PaperPainter draws a ruling,
 * while DrawingSurface reads strokes, pen and grid settings from its controller at each paint. Its
 * draw() serves both the screen and picture(), so an exported image follows the same steps as the
 * display. Setters call update() after a change, which schedules the repaint.
 */
#include "handwriting_drawing.h"

#include "handwriting_practice_controller.h"

#include <QPainter>
#include <QtMath>

QString paperStyleText(PaperStyle style)
{
    // Indexed by the enum value, so the names must stay in the order of the enumerators.
    static const char *const names[] = {"plain", "lined", "grid", "dotted"};
    return QStringLiteral("PaperStyle.") + QLatin1String(names[int(style)]);
}

PaperRuling PaperRuling::of(PaperStyle style, QSizeF size)
{
    PaperRuling ruling;
    const qreal w = size.width();
    const qreal h = size.height();
    switch (style) {
    case PaperStyle::plain:
        break;
    case PaperStyle::lined:
        // Starts one step in and stops short of the far edge, so no line lies on the border: a
        // height of 100 gives 32, 64 and 96, a height of 96 only 32 and 64.
        for (qreal y = linedStep; y < h; y += linedStep)
            ruling.lines.append(QLineF(0, y, w, y));
        break;
    case PaperStyle::grid:
        for (qreal x = gridStep; x < w; x += gridStep)
            ruling.lines.append(QLineF(x, 0, x, h));
        for (qreal y = gridStep; y < h; y += gridStep)
            ruling.lines.append(QLineF(0, y, w, y));
        break;
    case PaperStyle::dotted:
        // Dots sit where the grid style's lines would cross: a 50 by 50 paper has them at 24 and
        // 48 each way, four in all.
        for (qreal x = gridStep; x < w; x += gridStep)
            for (qreal y = gridStep; y < h; y += gridStep)
                ruling.dots.append(QPointF(x, y));
        break;
    }
    return ruling;
}

QColor PaperRuling::ink()
{
    QColor grey = QColor::fromRgba(0xFF9E9E9E);
    grey.setAlphaF(0.15f);
    return grey;
}

void PaperRuling::paint(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink(), penWidth));
    painter.drawLines(lines);
    // Dots are filled only: an outline would make them larger than their radius.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink());
    for (const QPointF &dot : dots)
        painter.drawEllipse(dot, dotRadius, dotRadius);
}

PracticeGrid PracticeGrid::of(QSizeF size, qreal g)
{
    PracticeGrid grid;
    // A step of zero or less would never bring the loops below to their end.
    if (g <= 0)
        return grid;
    const qreal w = size.width();
    const qreal h = size.height();
    // Lines include the far edge, while the cells below must start before it. At 100 by 100 with a
    // cell of 50 this gives three lines each way and four cells with sixteen guides.
    for (qreal x = 0; x <= w; x += g)
        grid.cellLines.append(QLineF(x, 0, x, h));
    for (qreal y = 0; y <= h; y += g)
        grid.cellLines.append(QLineF(0, y, w, y));
    for (qreal x = 0; x < w; x += g) {
        for (qreal y = 0; y < h; y += g) {
            grid.guideLines.append(QLineF(x, y, x + g, y + g));
            grid.guideLines.append(QLineF(x + g, y, x, y + g));
            grid.guideLines.append(QLineF(x + g / 2, y, x + g / 2, y + g));
            grid.guideLines.append(QLineF(x, y + g / 2, x + g, y + g / 2));
        }
    }
    return grid;
}

QPainterPath smoothStrokePath(const QList<QPointF> &points)
{
    QPainterPath path;
    const qsizetype n = points.size();
    if (n < 2)
        return path;
    // Ending each curve halfway between two points gives neighbouring segments the same direction
    // where they meet, so the stroke has no kinks there. Points (0,0), (10,0), (10,10) give a
    // curve to (10,5) bent towards (10,0), then a line to (10,10). Two points skip the loop and
    // give a straight line.
    path.moveTo(points[0]);
    for (qsizetype i = 1; i < n - 1; ++i)
        path.quadTo(points[i], (points[i] + points[i + 1]) / 2);
    path.lineTo(points[n - 1]);
    return path;
}

PaperPainter::PaperPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PaperPainter::setStyle(int style)
{
    // Clamped so that the cast yields a real style; 9 becomes dotted, which may equal the current
    // style and then changes nothing.
    const auto next = PaperStyle(qBound(0, style, 3));
    if (next == m_style)
        return;
    m_style = next;
    emit styleChanged();
    update();
}

void PaperPainter::paint(QPainter *painter)
{
    ++m_paints;
    // The ruling is worked out from the current size at each paint, so there is no stored geometry
    // to keep in step.
    PaperRuling::of(m_style, size()).paint(*painter);
}

DrawingSurface::DrawingSurface(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DrawingSurface::setController(HandwritingPracticeController *controller)
{
    if (controller == m_controller)
        return;
    disconnect(m_connection);
    m_controller = controller;
    if (m_controller) {
        // Every change of the drawing, the brush or the grid repaints the whole surface.
        m_connection = connect(m_controller, &HandwritingPracticeController::drawingChanged, this, [this] { update(); });
        connect(m_controller, &HandwritingPracticeController::brushChanged, this, [this] { update(); });
        connect(m_controller, &HandwritingPracticeController::gridChanged, this, [this] { update(); });
    }
    emit controllerChanged();
    update();
}

void DrawingSurface::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit darkChanged();
    // Dark mode affects both the background and the grid's opacity, so the whole surface is drawn
    // again.
    update();
}

void DrawingSurface::setGridColor(const QColor &color)
{
    if (color == m_gridColor)
        return;
    m_gridColor = color;
    emit gridColorChanged();
    update();
}

void DrawingSurface::paint(QPainter *painter) { draw(*painter); }

QImage DrawingSurface::picture(qreal ratio) const
{
    // Rounded up to keep a fractional edge; a zero width or height makes the size empty.
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Scaling the painter lets draw() keep working in logical coordinates; strokes and pen widths
    // grow with the ratio.
    painter.scale(ratio, ratio);
    draw(painter);
    painter.end();
    return image;
}

void DrawingSurface::draw(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor background = m_dark ? QColor::fromRgba(darkBackground)
                                     : (m_controller ? m_controller->canvasColor() : QColor(Qt::white));
    // Painted first, since everything later goes on top of it. Without a controller this is all
    // that is drawn, in white unless dark mode is on.
    painter.fillRect(QRectF(QPointF(0, 0), size()), background);
    if (!m_controller)
        return;
    if (m_controller->showGrid()) {
        const PracticeGrid grid = PracticeGrid::of(size(), m_controller->gridSize());
        QColor cell = m_gridColor;
        const qreal a = PracticeGrid::cellOpacity(m_dark);
        // Replaces whatever alpha the grid colour carried.
        cell.setAlphaF(float(a));
        painter.setPen(QPen(cell, PracticeGrid::cellPenWidth));
        painter.drawLines(grid.cellLines);
        QColor guide = m_gridColor;
        // Half the cell opacity, 0.075 in light mode and 0.05 in dark, so the guides stay fainter
        // than the cell borders.
        guide.setAlphaF(float(a / 2));
        painter.setPen(QPen(guide, PracticeGrid::guidePenWidth));
        painter.drawLines(grid.guideLines);
    }
    const QPen brush = m_controller->currentBrush();
    painter.setPen(brush);
    // Without this rule a brush would fill the area enclosed by a curved stroke.
    painter.setBrush(Qt::NoBrush);
    for (const Stroke &stroke : m_controller->strokes())
        if (stroke.size() > 1)
            painter.drawPath(smoothStrokePath(stroke));
    // A current stroke of a single point yields an empty path, so nothing shows until its second
    // point arrives.
    if (!m_controller->currentStroke().isEmpty())
        painter.drawPath(smoothStrokePath(m_controller->currentStroke()));
}
