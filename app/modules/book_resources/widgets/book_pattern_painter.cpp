/*
 * Fills the item with slanted bands in one colour, rebuilding the path from the item's current
 * size on each paint, while a colour change schedules a repaint.
 */
#include "book_pattern_painter.h"

#include <QPainter>

namespace book_resources {

BookPatternPainter::BookPatternPainter(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void BookPatternPainter::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

QPainterPath BookPatternPainter::stripes(qreal width, qreal height)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // The bottom edge lies `height` further left, so x must run past the width: for 100 × 40 the
    // last x is 120, its foot at 80 to 90.
    for (qreal x = -height; x < width + height; x += 20) {
        QPolygonF quad{QPointF(x, 0), QPointF(x + 10, 0), QPointF(x + 10 - height, height), QPointF(x - height, height)};
        path.addPolygon(quad);
        path.closeSubpath();
    }
    return path;
}

void BookPatternPainter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->drawPath(stripes(width(), height()));
}

} // namespace book_resources
