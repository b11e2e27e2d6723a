#include "ink_ripple.h"

#include "painted_contents.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

InkRipple::InkRipple(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    updateContents();
}

bool InkRipple::showsInk() const
{
    return m_spread > 0 && m_color.alpha() > 0 && opacity() > 0 && width() > 0 && height() > 0;
}

void InkRipple::updateContents() { holdContentsWhile(*this, showsInk()); }

void InkRipple::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemOpacityHasChanged)
        updateContents();
}

void InkRipple::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    updateContents();
}

void InkRipple::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    updateContents();
    update();
}

void InkRipple::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void InkRipple::setCenter(const QPointF &center)
{
    if (m_center == center)
        return;
    m_center = center;
    emit centerChanged();
    update();
}

void InkRipple::setSpread(double spread)
{
    spread = std::clamp(spread, 0.0, 1.0);
    if (qFuzzyCompare(m_spread, spread))
        return;
    m_spread = spread;
    emit spreadChanged();
    updateContents();
    update();
}

double InkRipple::circleRadius(QSizeF size, QPointF center, double spread)
{
    const double dx = std::max(center.x(), size.width() - center.x());
    const double dy = std::max(center.y(), size.height() - center.y());
    return std::hypot(dx, dy) * std::clamp(spread, 0.0, 1.0);
}

void InkRipple::paint(QPainter *painter)
{
    if (m_spread <= 0 || m_color.alpha() == 0)
        return;
    QPainterPath box;
    box.addRoundedRect(QRectF(QPointF(0, 0), size()), m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(box);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    const double r = circleRadius(size(), m_center, m_spread);
    painter->drawEllipse(m_center, r, r);
}
