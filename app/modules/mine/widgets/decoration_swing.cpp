#include "decoration_swing.h"

#include "base/controller/assign_if_changed.h"

#include <QEasingCurve>

#include <numbers>

DecorationSwing::DecorationSwing(QObject *parent) : QObject(parent), m_start(zf::Clock::instance().now())
{
    setRunning(true);
}

void DecorationSwing::setRunning(bool running)
{
    if (running == this->running())
        return;
    if (running) {
        m_timer = zf::Clock::instance().periodic(frame, this, [this] { emit angleChanged(); });
        emit angleChanged();
    } else {
        m_timer.cancel();
        m_timer = {};
    }
    emit runningChanged();
}

double DecorationSwing::swingValue(qint64 elapsedMs)
{
    const qint64 half = halfPeriod.count();
    const qint64 inCycle = ((elapsedMs % (2 * half)) + 2 * half) % (2 * half);
    const double progress = inCycle <= half ? double(inCycle) / half : double(2 * half - inCycle) / half;
    static const QEasingCurve curve(QEasingCurve::InOutCubic);
    return -amplitude + 2 * amplitude * curve.valueForProgress(progress);
}

double DecorationSwing::angleAt(bool isLeft, qint64 elapsedMs) { return (isLeft ? amplitude : -amplitude) + swingValue(elapsedMs); }

void DecorationSwing::setIsLeft(bool left)
{
    assignIfChanged(this, m_isLeft, left, &DecorationSwing::angleChanged);
}

double DecorationSwing::angle() const { return angleAt(m_isLeft, m_start.msecsTo(zf::Clock::instance().now())); }

double DecorationSwing::angleDegrees() const { return angle() * 180.0 / std::numbers::pi; }
