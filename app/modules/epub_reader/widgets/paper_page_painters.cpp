#include "paper_page_painters.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

DogEarPainter::DogEarPainter(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void DogEarPainter::paint(QPainter *painter)
{
    const qreal s = std::min(width(), height());
    if (s <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(s, s);
    triangle.lineTo(0, s);
    triangle.lineTo(s, 0);
    triangle.closeSubpath();
    QLinearGradient fill(QPointF(0, 0), QPointF(s, s));
    fill.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.06f));
    fill.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.12f));
    painter->fillPath(triangle, fill);
    painter->setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.16f), 1));
    painter->drawPath(triangle);
}

InnerShadowPainter::InnerShadowPainter(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void InnerShadowPainter::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    if (w <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Alignment (0.25, -0.25): a quarter of the half-size right of and above the centre.
    const QPointF centre(w / 2 + 0.25 * w / 2, h / 2 - 0.25 * h / 2);
    QRadialGradient shade(centre, 1.2 * std::min(w, h));
    shade.setColorAt(0, Qt::transparent);
    shade.setColorAt(0.6, Qt::transparent);
    shade.setColorAt(1.0, QColor(0, 0, 0, 0x22));
    shade.setSpread(QGradient::PadSpread);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, w, h), 16, 16);
    painter->fillPath(rounded, shade);
}
