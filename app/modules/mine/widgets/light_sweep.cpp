#include "light_sweep.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

LightSweep::LightSweep(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void LightSweep::setPhase(double phase)
{
    if (qFuzzyCompare(m_phase, phase))
        return;
    m_phase = phase;
    update();
    emit phaseChanged();
}

void LightSweep::setRadius(double radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    update();
    emit radiusChanged();
}

void LightSweep::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    emit colorChanged();
}

void LightSweep::paint(QPainter *painter)
{
    const double w = width();
    const double h = height();
    if (w <= 0 || h <= 0)
        return;
    // As the card's Shape: no antialiasing unless the item asks for it.
    painter->setRenderHint(QPainter::Antialiasing, antialiasing());
    const double r = std::max(0.0, std::min({m_radius, w / 2, h / 2}));
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, w, h), r, r);
    QLinearGradient band(m_phase * w, 0, (m_phase + 1) * w, h);
    band.setColorAt(0, Qt::transparent);
    band.setColorAt(0.5, m_color);
    band.setColorAt(1, Qt::transparent);
    painter->fillPath(path, band);
}
