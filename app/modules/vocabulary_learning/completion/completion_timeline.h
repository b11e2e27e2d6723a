#pragma once

#include <QEasingCurve>

#include <chrono>
#include <optional>

// One animation of the completion screen as a function of the clock's time: it runs forward from
// 0 to 1 over its length once started, through its curve, and stays at 1 (or, repeating, starts
// over) afterwards. Nothing moves by itself: the screen samples the timelines on every frame with
// the time of zf::Clock, so a fake clock decides every value a test sees.
class CompletionTimeline
{
public:
    CompletionTimeline(std::chrono::milliseconds length, QEasingCurve curve, bool repeat = false);

    // Runs forward from 0, starting at `nowMs`.
    void forward(qint64 nowMs);
    // Back to 0, stopped.
    void reset();

    bool hasStarted() const { return m_startedAt.has_value(); }
    bool isRunning(qint64 nowMs) const;
    // The linear progress at `nowMs` (0 before the start).
    double progress(qint64 nowMs) const;
    // The curved value at `nowMs`.
    double value(qint64 nowMs) const { return m_curve.valueForProgress(progress(nowMs)); }
    std::chrono::milliseconds length() const { return m_length; }

    // The standard easing curves of the screen (cubic Béziers).
    static QEasingCurve easeOut();
    static QEasingCurve easeOutBack();
    static QEasingCurve linear() { return QEasingCurve(QEasingCurve::Linear); }

private:
    std::chrono::milliseconds m_length;
    QEasingCurve m_curve;
    bool m_repeat;
    std::optional<qint64> m_startedAt;
};
