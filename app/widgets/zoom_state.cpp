/*
 * Gestures end in two shared setters: setScale stores the scale and then runs setOffset, which
 * clamps the offset to what the current viewport and scale allow, so a zoom or a resize can't
 * leave the picture out of place. setScale itself checks no limits; pinch, endPinch and wheel
 * clamp before they call it. A pinch, wheel turn, pan or reset first ends a running glide, and the
 * view has to call endGlide when its animation is over.
 */
#include "zoom_state.h"

#include <algorithm>
#include <cmath>

#define ZOOM_LIMIT_SETTER(name, member)                                                                                \
    void ZoomState::name(qreal v)                                                                                      \
    {                                                                                                                  \
        if (qFuzzyCompare(member, v))                                                                                  \
            return;                                                                                                    \
        member = v;                                                                                                    \
        emit limitsChanged();                                                                                          \
    }
ZOOM_LIMIT_SETTER(setMinScale, m_min)
ZOOM_LIMIT_SETTER(setMaxScale, m_max)
ZOOM_LIMIT_SETTER(setOvershootMin, m_overMin)
ZOOM_LIMIT_SETTER(setOvershootMax, m_overMax)
ZOOM_LIMIT_SETTER(setInertialSpeed, m_inertialSpeed)
#undef ZOOM_LIMIT_SETTER

void ZoomState::setViewport(const QSizeF &size)
{
    if (size == m_viewport)
        return;
    m_viewport = size;
    emit viewportChanged();
    setOffset(m_offset);
}

void ZoomState::setScale(qreal scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    emit scaleChanged();
    setOffset(m_offset);
}

void ZoomState::beginPinch()
{
    setGliding(false);
    // pinch multiplies this fixed start, not the running scale, because its factor counts from the
    // start of the gesture: from 2, factors 1.1 and then 1.2 ask for 2.2 and 2.4.
    m_pinchStart = m_scale;
}

void ZoomState::pinch(qreal factor)
{
    setScale(std::clamp(m_pinchStart * factor, m_overMin, m_overMax));
}

qreal ZoomState::endPinch()
{
    setScale(std::clamp(m_scale, m_min, m_max));
    return m_scale;
}

void ZoomState::wheel(qreal angleDeltaY)
{
    if (angleDeltaY == 0)
        return;
    setGliding(false);
    setScale(std::clamp(m_scale * std::pow(wheelStep, angleDeltaY / 120.0), m_min, m_max));
}

QPointF ZoomState::panBy(qreal dx, qreal dy)
{
    setGliding(false);
    const QPointF wanted = m_offset + QPointF(dx, dy);
    setOffset(wanted);
    // With a viewport 400 wide at scale 2 the offset may reach 200; from 150, a dx of 100 wants
    // 250, stops at 200 and answers 50.
    return wanted - m_offset;
}

void ZoomState::fling(qreal vx, qreal vy)
{
    const qreal speed = std::hypot(vx, vy);
    if (m_inertialSpeed <= 0 || speed < minFlingVelocity)
        return;
    const QPointF target = clampOffset(m_offset + QPointF(vx, vy) / speed * m_inertialSpeed);
    if (target == m_offset)
        return;
    // The flag goes up before the offset changes, so the view already knows to animate when
    // offsetChanged arrives.
    setGliding(true);
    setOffset(target);
}

void ZoomState::endGlide()
{
    setGliding(false);
}

void ZoomState::setGliding(bool gliding)
{
    if (gliding == m_gliding)
        return;
    m_gliding = gliding;
    emit glidingChanged();
}

void ZoomState::reset()
{
    setGliding(false);
    setScale(initialScale());
    setOffset({});
}

QPointF ZoomState::clampOffset(QPointF offset) const
{
    // The picture is centred in the viewport; it may move by half of what sticks out.
    const qreal spareX = std::max(0.0, (m_viewport.width() * m_scale - m_viewport.width()) / 2);
    const qreal spareY = std::max(0.0, (m_viewport.height() * m_scale - m_viewport.height()) / 2);
    return {std::clamp(offset.x(), -spareX, spareX), std::clamp(offset.y(), -spareY, spareY)};
}

void ZoomState::setOffset(QPointF offset)
{
    offset = clampOffset(offset);
    if (offset == m_offset)
        return;
    m_offset = offset;
    emit offsetChanged();
}
