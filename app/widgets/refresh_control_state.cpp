/*
 * Turns the pull distances a list reports into single refreshes. A pull past the trigger distance
 * runs the script action, and finish ends the refresh, at once or when the action's promise
 * settles. The indicator's opacity depends on both the pull and the refresh, so each change
 * compares it before and after and signals only a difference.
 */
#include "refresh_control_state.h"

#include "global/services/haptic_feedback_service.h"

#include "container.h"

#include <QJSEngine>
#include <QQmlEngine>

#include <algorithm>

void RefreshControlState::setRefreshAction(const QJSValue &action)
{
    m_action = action;
    emit refreshActionChanged();
}

double RefreshControlState::indicatorOpacity() const
{
    // While a refresh runs the list is pulled at least by the space it keeps.
    return std::clamp((keptExtent() + m_pulled) / triggerDistance, 0.0, 1.0);
}

void RefreshControlState::pull(double distance)
{
    distance = std::max(0.0, distance);
    if (distance == m_pulled)
        return;
    const double opacity = indicatorOpacity();
    m_pulled = distance;
    // Only a return to 0 arms the next refresh: a list still held at 120 when one ends does not
    // start another.
    if (distance == 0)
        m_armed = true;
    emit pulledChanged();
    if (indicatorOpacity() != opacity)
        emit indicatorOpacityChanged();
    if (distance > triggerDistance && m_armed && !m_refreshing)
        start();
}

void RefreshControlState::start()
{
    // Cleared before the signals below, since a listener may move the list and so call pull again
    // from inside them.
    m_armed = false;
    const double opacity = indicatorOpacity();
    m_refreshing = true;
    emit refreshingChanged();
    emit keptExtentChanged();
    if (indicatorOpacity() != opacity)
        emit indicatorOpacityChanged();
    // Straight to the device: the user's haptics switch does not silence this one.
    if (auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>())
        haptics->device().lightImpact();

    QJSValue result;
    if (m_action.isCallable())
        result = m_action.call();
    QJSEngine *engine = qjsEngine(this);
    const QJSValue then = result.isObject() ? result.property(QStringLiteral("then")) : QJSValue();
    if (engine && then.isCallable()) {
        const QJSValue done = engine->newQObject(this).property(QStringLiteral("finish"));
        // The same finish serves as fulfilled and rejected handler, so a failed action ends the
        // refresh too.
        then.callWithInstance(result, {done, done});
        return;
    }
    finish();
}

void RefreshControlState::finish()
{
    if (!m_refreshing)
        return;
    const double opacity = indicatorOpacity();
    m_refreshing = false;
    emit refreshingChanged();
    emit keptExtentChanged();
    if (indicatorOpacity() != opacity)
        emit indicatorOpacityChanged();
}
