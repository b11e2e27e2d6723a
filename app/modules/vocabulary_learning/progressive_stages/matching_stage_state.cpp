/*
 * Links the matching view to its session: taps go out through tapCard, and wrong pairs come back
 * through a callback and leave as shake signals.
 */
#include "matching_stage_state.h"

#include "modules/vocabulary_learning/progressive_learning/progressive_learning_controller.h"
#include "modules/vocabulary_learning/session/device_haptics.h"

MatchingStageState::MatchingStageState(QObject *parent) : QObject(parent) {}

MatchingStageState::~MatchingStageState()
{
    // The pointer is null if the controller was destroyed first.
    if (m_controller)
        m_controller->setOnWrongMatchCallback(nullptr);
}

void MatchingStageState::componentComplete()
{
    // QML may set the controller before or after this point; whichever comes second registers the
    // callback.
    m_complete = true;
    _register();
}

void MatchingStageState::setController(ProgressiveLearningController *controller)
{
    if (controller == m_controller)
        return;
    // Otherwise the previous session would go on reporting wrong pairs to this view.
    if (m_controller)
        m_controller->setOnWrongMatchCallback(nullptr);
    m_controller = controller;
    emit controllerChanged();
    _register();
}

void MatchingStageState::_register()
{
    if (!m_complete || !m_controller)
        return;
    // Becomes null with the view, so a late call does nothing.
    QPointer<MatchingStageState> self(this);
    m_controller->setOnWrongMatchCallback([self](int russianIndex, int chineseIndex) {
        if (self)
            self->_handleWrongMatch(russianIndex, chineseIndex);
    });
}

void MatchingStageState::_handleWrongMatch(int russianIndex, int chineseIndex)
{
    emit shake(QStringLiteral("ru_%1").arg(russianIndex));
    emit shake(QStringLiteral("zh_%1").arg(chineseIndex));
}

double MatchingStageState::shakeOffset(double t)
{
    if (t <= 0)
        return 0;
    // At 0.25 the offset is 6, at 0.5 it jumps to -4, and at 1 it is back to zero.
    const double distance = (1 - t) * 8;
    return t < 0.5 ? distance : -distance;
}

void MatchingStageState::tapCard(int index, bool isRussian)
{
    if (!m_controller)
        return;
    devicePulse(DevicePulse::light);
    m_controller->handleMatchingSelection(index, isRussian);
}
