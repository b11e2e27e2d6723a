/*
 * Steps a button press through Idle, Forward and Reverse and emits actionDue() at the end of the
 * way back. tap() starts the run; the view reports the legs with forwardFinished() and
 * reverseFinished(), and a report that does not fit the current phase is ignored.
 */
#include "audio_play_button_state.h"

#include "global/services/haptic_feedback_service.h"

#include "container.h"

#include <QEasingCurve>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
QEasingCurve bezier(double x1, double y1, double x2, double y2)
{
    // The curve runs from (0, 0) to (1, 1); the arguments are its two control points.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}
} // namespace

double AudioPlayButtonState::scaleAt(double t) const
{
    static const QEasingCurve easeOut = bezier(0.0, 0.0, 0.58, 1.0);
    // At t = 0 this gives 1, at t = 1 it gives pressedScale(), 1.03.
    return 1.0 + (pressedScale() - 1.0) * easeOut.valueForProgress(std::clamp(t, 0.0, 1.0));
}

double AudioPlayButtonState::opacityAt(double t) const
{
    static const QEasingCurve easeInOut = bezier(0.42, 0.0, 0.58, 1.0);
    return 1.0 + (pressedOpacity() - 1.0) * easeInOut.valueForProgress(std::clamp(t, 0.0, 1.0));
}

int AudioPlayButtonState::forwardDuration(double t) const
{
    // From t = 0.25 the way forward takes 220 * 0.75 = 165 ms and the way back 55 ms; a leg with
    // nothing left still gets 1 ms.
    return std::max(1, int(std::lround(duration() * (1.0 - std::clamp(t, 0.0, 1.0)))));
}

int AudioPlayButtonState::reverseDuration(double t) const
{
    return std::max(1, int(std::lround(duration() * std::clamp(t, 0.0, 1.0))));
}

void AudioPlayButtonState::tap()
{
    // The service honours the user's switch; without it (or when it fails) the tap goes on.
    try {
        if (auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>())
            haptics->lightImpact();
    } catch (...) {
    }
    // Restarting drops whatever the interrupted run would have done.
    if (m_phase != Idle)
        setPhase(Idle);
    // A subject change during the interrupted run must not drop the new tap's action.
    m_subjectLeft = false;
    // Going through Idle first matters when the phase was Forward already: setPhase() ignores an
    // equal phase and would not signal the restart.
    setPhase(Forward);
}

void AudioPlayButtonState::forwardFinished()
{
    if (m_phase == Forward)
        setPhase(Reverse);
}

void AudioPlayButtonState::reverseFinished()
{
    if (m_phase != Reverse)
        return;
    setPhase(Idle);
    // Reads the mark and clears it in one step.
    if (std::exchange(m_subjectLeft, false))
        return;
    emit actionDue();
}

void AudioPlayButtonState::setSubject(const QVariant &subject)
{
    if (subject == m_subject)
        return;
    m_subject = subject;
    if (m_phase != Idle)
        m_subjectLeft = true;
    emit subjectChanged();
}

void AudioPlayButtonState::setPhase(Phase phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}
