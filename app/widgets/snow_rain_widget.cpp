#include "snow_rain_widget.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
}

SnowRainWidget::SnowRainWidget(QQuickItem *parent) : ParticleEffectWidget(parent) {}

void SnowRainWidget::_initSnowflakes()
{
    m_snowflakes.clear();
    for (int i = 0; i < count(); ++i)
        m_snowflakes.push_back(_createSnowflake());
}

SnowflakeParticle SnowRainWidget::_createSnowflake()
{
    const double a = random().nextDouble();
    const double b = random().nextDouble();
    const double c = random().nextDouble();
    const double d = random().nextDouble();
    const double e = random().nextDouble();
    const double f = random().nextDouble();
    SnowflakeParticle flake;
    flake.x = b * width();
    flake.y = -50 - c * 200;
    flake.size = a * 16 + 4;
    flake.speed = 1 - (flake.size - 4) / 16 + 0.2;
    flake.opacity = d * 0.6 + 0.4;
    flake.rotation = e * kTwoPi;
    flake.rotationSpeed = (f - 0.5) * 0.1;
    return flake;
}

void SnowRainWidget::_updateSnowflakes()
{
    for (SnowflakeParticle &flake : m_snowflakes) {
        flake.y += flake.speed * 2;
        flake.x += std::sin(flake.y * 0.005) * 1.5 * 0.3;
        flake.rotation += flake.rotationSpeed;
        if (flake.y > height() + 50) {
            flake.y = -50;
            flake.x = random().nextDouble() * width();
            flake.rotation = random().nextDouble() * kTwoPi;
        }
    }
}

double SnowRainWidget::strokeWidth(double size)
{
    return std::clamp(size / 8, 1.5, 4.0);
}

double SnowRainWidget::drawnOpacity(double opacity)
{
    return std::clamp(opacity * 1.2, 0.7, 1.0);
}

void SnowRainWidget::_drawSnowflake(QPainter &painter, double size)
{
    QPainterPath arms;
    for (int i = 0; i < 6; ++i) {
        const double angle = i * 60 * std::numbers::pi / 180;
        arms.moveTo(0, 0);
        arms.lineTo(std::cos(angle) * size / 2, std::sin(angle) * size / 2);
    }
    painter.drawPath(arms);
}

void SnowRainWidget::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    for (const SnowflakeParticle &flake : m_snowflakes) {
        QColor white(Qt::white);
        white.setAlphaF(float(drawnOpacity(flake.opacity)));
        QPen pen(white, strokeWidth(flake.size));
        pen.setCapStyle(Qt::FlatCap);
        painter->setPen(pen);
        painter->save();
        painter->translate(flake.x, flake.y);
        painter->rotate(flake.rotation * 180 / std::numbers::pi);
        _drawSnowflake(*painter, flake.size);
        painter->restore();
    }
}
