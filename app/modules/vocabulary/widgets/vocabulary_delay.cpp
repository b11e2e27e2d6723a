/*
 * Schedules script callbacks on the shared clock, keeping their handles for cancellation.
 */
#include "vocabulary_delay.h"

#include <QPointer>

#include <chrono>

void VocabularyDelay::after(int ms, const QJSValue &step)
{
    if (!step.isCallable())
        return;
    // Prunes finished timers, so the list does not grow with every call.
    m_pending.removeIf([](const zf::TimerHandle &handle) { return !handle.isActive(); });
    m_pending << zf::Clock::instance().singleShot(std::chrono::milliseconds(ms), this, [step]() mutable { step.call(); });
}

void VocabularyDelay::cancelAll()
{
    for (zf::TimerHandle &handle : m_pending)
        handle.cancel();
    m_pending.clear();
}
