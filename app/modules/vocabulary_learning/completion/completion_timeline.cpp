/*
 * Maps clock times to animation progress from one stored start time. forward() sets that time or
 * restarts from it, and reset() clears it. isRunning() and progress() compare it with the time
 * passed in, so all the times given to one timeline have to come from the same clock.
 */
#include "completion_timeline.h"

#include <QPointF>

#include <algorithm>

namespace {

QEasingCurve cubic(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

} // namespace

CompletionTimeline::CompletionTimeline(std::chrono::milliseconds length, QEasingCurve curve, bool repeat)
    : m_length(length), m_curve(std::move(curve)), m_repeat(repeat)
{
}

// Fast at first and settling at the end (not the slow-starting "ease", 0.25, 0.1, 0.25, 1).
QEasingCurve CompletionTimeline::easeOut() { return cubic(0.0, 0.0, 0.58, 1.0); }

// The second control point lies above 1, so the curve passes 1 before settling back; value() can
// exceed 1 with it.
QEasingCurve CompletionTimeline::easeOutBack() { return cubic(0.175, 0.885, 0.32, 1.275); }

void CompletionTimeline::forward(qint64 nowMs) { m_startedAt = nowMs; }

void CompletionTimeline::reset() { m_startedAt.reset(); }

bool CompletionTimeline::isRunning(qint64 nowMs) const
{
    if (!m_startedAt)
        return false;
    return m_repeat || nowMs - *m_startedAt < m_length.count();
}

double CompletionTimeline::progress(qint64 nowMs) const
{
    // A zero length counts as finished once started, which also keeps the modulo and divisions
    // below from dividing by zero.
    if (!m_startedAt || m_length.count() <= 0)
        return m_startedAt ? 1.0 : 0.0;
    const qint64 elapsed = std::max<qint64>(0, nowMs - *m_startedAt);
    // Wraps before reaching 1: with a length of 1000 ms, 999 ms gives 0.999, 1000 ms gives 0 and
    // 2250 ms gives 0.25.
    if (m_repeat)
        return double(elapsed % m_length.count()) / double(m_length.count());
    return std::min(1.0, double(elapsed) / double(m_length.count()));
}
