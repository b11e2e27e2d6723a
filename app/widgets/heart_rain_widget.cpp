#include "heart_rain_widget.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

HeartRainWidget::HeartRainWidget(QQuickItem *parent) : ParticleEffectWidget(parent) {}

void HeartRainWidget::_initHearts()
{
    m_hearts.clear();
    for (int i = 0; i < count(); ++i)
        m_hearts.push_back(_createHeart());
}

HeartParticle HeartRainWidget::_createHeart()
{
    HeartParticle heart;
    heart.x = random().nextDouble() * width();
    heart.y = -50 - random().nextDouble() * 100;
    heart.size = random().nextDouble() * 20 + 20;
    heart.speed = random().nextDouble() + 0.5;
    heart.opacity = random().nextDouble() * 0.4 + 0.6;
    heart.colorIndex = random().nextInt(3);
    return heart;
}

void HeartRainWidget::_updateHearts()
{
    for (HeartParticle &heart : m_hearts) {
        heart.y += heart.speed * 2;
        heart.x += std::sin(heart.y * 0.01) * 0.5;
        if (heart.y > height() + 50) {
            heart.y = -50;
            heart.x = random().nextDouble() * width();
        }
    }
}

void HeartRainWidget::_drawHeart(QPainter &painter, QPointF centre, double size)
{
    const double cx = centre.x();
    const double cy = centre.y();
    const double s = size;
    QPainterPath path;
    bool first = true;
    for (double t = -std::numbers::pi; t <= std::numbers::pi; t += 0.1) {
        const QPointF point(cx + 16 * std::pow(std::sin(t), 3) * s / 20,
                            cy - (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) * s / 20);
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    path.closeSubpath();
    painter.drawPath(path);
    painter.setBrush(QColor(255, 255, 255, int(0.3 * 255)));
    painter.drawEllipse(QPointF(cx - 0.15 * s, cy - 0.1 * s), 0.15 * s, 0.15 * s);
}

void HeartRainWidget::paint(QPainter *painter)
{
    static constexpr QRgb pinks[] = {0xFFFF69B4, 0xFFFF1493, 0xFFFFB6C1};
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const HeartParticle &heart : m_hearts) {
        QColor color = QColor::fromRgba(pinks[std::clamp(heart.colorIndex, 0, 2)]);
        color.setAlphaF(float(heart.opacity));
        painter->setBrush(color);
        _drawHeart(*painter, QPointF(heart.x, heart.y), heart.size);
    }
}
