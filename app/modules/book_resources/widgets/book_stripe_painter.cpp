/*
 * Draws slanted bands, 10 wide with gaps of 10, across the whole item in a single colour,
 * computing them anew from the current size whenever it paints.
 */
#include "book_stripe_painter.h"

#include <QPainter>

BookStripePainter::BookStripePainter(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void BookStripePainter::setColor(const QColor &color)
{
    // Returning early on an equal colour keeps a binding that writes the same value back from
    // causing another signal and repaint.
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

QPainterPath BookStripePainter::stripes(qreal width, qreal height)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (qreal x = -height; x < width + height; x += 20) {
        QPolygonF quad{QPointF(x, 0), QPointF(x + 10, 0), QPointF(x + 10 - height, height), QPointF(x - height, height)};
        path.addPolygon(quad);
        path.closeSubpath();
    }
    return path;
}

void BookStripePainter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->drawPath(stripes(width(), height()));
}
