/*
 * Wraps each timer callback in a check of a shared state before a clock implementation schedules
 * it. Handles, the wrapper and the timer meet in that state: cancel() clears its flag and runs the
 * hook that schedule() installed. Callbacks run through UncaughtErrors::guard, and SystemClock
 * needs a running Qt event loop to deliver them.
 */
#include "clock.h"

#include "uncaught_errors.h"

#include <QCoreApplication>
#include <QTimer>

namespace zf {

void TimerHandle::cancel()
{
    if (!m_state || !m_state->active)
        return;
    m_state->active = false;
    if (auto hook = std::move(m_state->cancelHook))
        hook();
}

bool TimerHandle::isActive() const { return m_state && m_state->active; }

TimerHandle Clock::singleShot(std::chrono::milliseconds delay, QObject *context, Callback fn)
{
    return start(delay, false, context, std::move(fn));
}

TimerHandle Clock::periodic(std::chrono::milliseconds interval, QObject *context, Callback fn)
{
    return start(interval, true, context, std::move(fn));
}

TimerHandle Clock::start(std::chrono::milliseconds delay, bool repeat, QObject *context, Callback fn)
{
    auto state = std::make_shared<TimerHandle::State>();
    // Remembered separately, because a null guard alone can't tell "no context given" from
    // "context destroyed".
    const bool guarded = context != nullptr;
    QPointer<QObject> guard(context);
    // Weak, so schedule() has to keep the state alive itself; once it expires, the callback does
    // nothing.
    std::weak_ptr<TimerHandle::State> weak = state;
    schedule(delay < std::chrono::milliseconds::zero() ? std::chrono::milliseconds::zero() : delay, repeat, state,
             [weak, guard, guarded, repeat, fn = std::move(fn)] {
                 auto s = weak.lock();
                 if (!s || !s->active)
                     return;
                 if (guarded && !guard) {
                     s->active = false;
                     if (auto hook = std::move(s->cancelHook))
                         hook();
                     return;
                 }
                 // Cleared before fn runs, so inside a one-shot's own callback isActive() is false
                 // and cancel() does nothing.
                 if (!repeat)
                     s->active = false;
                 UncaughtErrors::guard(fn);
             });
    return TimerHandle(state);
}

namespace {
SystemClock &systemClock()
{
    static SystemClock clock;
    return clock;
}
Clock *g_clock = nullptr;
} // namespace

Clock &Clock::instance() { return g_clock ? *g_clock : systemClock(); }

void Clock::setInstance(Clock *clock) { g_clock = clock; }

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

void SystemClock::microtask(Callback fn)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [fn = std::move(fn)] { UncaughtErrors::guard(fn); }, Qt::QueuedConnection);
}

void SystemClock::schedule(std::chrono::milliseconds delay, bool repeat,
                           const std::shared_ptr<TimerHandle::State> &state, Callback fire)
{
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(!repeat);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(delay);
    // The timer owns a strong reference to the state, so a handle nobody kept still fires.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, state, repeat, fire] {
        fire();
        // A periodic callback may have cancelled its own timer, so the flag is read after fire().
        if (!repeat || !state->active)
            timer->deleteLater();
    });
    // Handles can outlive the timer, which deletes itself after a one-shot, so the hook must
    // notice that it is gone.
    QPointer<QTimer> weakTimer(timer);
    state->cancelHook = [weakTimer] {
        if (weakTimer) {
            weakTimer->stop();
            weakTimer->deleteLater();
        }
    };
    timer->start();
}

} // namespace zf
