/*
 * Paints a decoration whose circles keep fixed radii while their centre and the curve scale with
 * the item.
 */
#include "book_pattern_painter.h"

#include <QPainter>
#include <QPainterPath>

BookPatternPainter::BookPatternPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void BookPatternPainter::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void BookPatternPainter::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(m_color, 1.5));
    // Only the centre follows the item's size: at a height of 100 it lies at 30, so the circle of
    // radius 50 runs past the top edge.
    const QPointF centre(0.5 * w, 0.3 * h);
    for (const qreal radius : {20.0, 35.0, 50.0})
        painter->drawEllipse(centre, radius, radius);
    QPainterPath curve(QPointF(0.2 * w, 0.8 * h));
    curve.quadTo(QPointF(0.5 * w, 0.7 * h), QPointF(0.8 * w, 0.85 * h));
    painter->setPen(QPen(m_color, 1.0));
    painter->drawPath(curve);
}
