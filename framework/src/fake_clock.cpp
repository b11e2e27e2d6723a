/*
 * Simulates time by keeping timers sorted by due time and moving the clock from one to the next.
 * advance() drives everything: it drains microtasks, fires a due timer, drains again, and ends
 * exactly on the target time. A timer whose state is no longer active stays in the map until its
 * turn, then is dropped unfired.
 */
#include "fake_clock.h"

#include "uncaught_errors.h"

#include <QTimeZone>

namespace zf {

FakeClock::FakeClock(QDateTime start) : m_now(std::move(start)) {}

void FakeClock::drainMicrotasks()
{
    while (!m_microtasks.empty()) {
        // Taken off the queue before it runs, so a microtask may queue more; the loop picks those
        // up too.
        auto fn = std::move(m_microtasks.front());
        m_microtasks.pop_front();
        UncaughtErrors::guard(fn);
    }
}

void FakeClock::schedule(std::chrono::milliseconds delay, bool repeat,
                         const std::shared_ptr<TimerHandle::State> &state, Callback fire)
{
    // A zero-interval periodic timer would never let time move on.
    const auto interval = repeat && delay.count() == 0 ? std::chrono::milliseconds(1) : delay;
    // The first firing uses the delay as given; only repeats use the adjusted interval.
    m_timers.emplace(std::make_pair(m_now.toMSecsSinceEpoch() + delay.count(), m_sequence++),
                     Entry{interval, repeat, state, state, std::move(fire)});
}

void FakeClock::advance(std::chrono::milliseconds by)
{
    const qint64 target = m_now.toMSecsSinceEpoch() + by.count();
    drainMicrotasks();
    while (!m_timers.empty()) {
        auto it = m_timers.begin();
        if (it->first.first > target)
            break;
        Entry entry = std::move(it->second);
        const qint64 due = it->first.first;
        // Removed before firing, so the callback can schedule timers freely.
        m_timers.erase(it);
        auto state = entry.state.lock();
        if (!state || !state->active)
            continue;
        // After setNow() has jumped ahead a timer can be overdue; the clock must not step back for
        // it.
        if (due > m_now.toMSecsSinceEpoch())
            m_now = QDateTime::fromMSecsSinceEpoch(due, m_now.timeZone());
        entry.fire();
        // Repeats count from the due time, so they do not drift: with a 4 ms interval, advance(10)
        // fires at 4 and 8 and leaves 12 waiting. The callback may have stopped its own timer,
        // hence the second check.
        if (entry.repeat && state->active)
            m_timers.emplace(std::make_pair(due + entry.interval.count(), m_sequence++), std::move(entry));
        drainMicrotasks();
    }
    m_now = QDateTime::fromMSecsSinceEpoch(target, m_now.timeZone());
    drainMicrotasks();
}

int FakeClock::pendingTimers() const
{
    int n = 0;
    for (const auto &[key, entry] : m_timers) {
        auto state = entry.state.lock();
        if (state && state->active)
            ++n;
    }
    return n;
}

bool FakeClock::hasTimerDueIn(std::chrono::milliseconds in) const
{
    const qint64 due = m_now.toMSecsSinceEpoch() + in.count();
    // Sequence numbers start at 0, so this finds the first timer of that millisecond.
    for (auto it = m_timers.lower_bound({due, 0}); it != m_timers.end() && it->first.first == due; ++it) {
        auto state = it->second.state.lock();
        if (state && state->active)
            return true;
    }
    return false;
}

} // namespace zf
