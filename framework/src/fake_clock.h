#pragma once

#include "clock.h"

#include <deque>
#include <map>

namespace zf {

// A clock under the test's control: time stands still until advance() moves it, microtasks run
// when the test drains them, and timers fire in due order with microtasks drained after each.
// Install it with ClockScope for the duration of a test.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0)));

    QDateTime now() const override { return m_now; }
    void microtask(Callback fn) override { m_microtasks.push_back(std::move(fn)); }

    // Runs every queued microtask, including those queued while draining.
    void drainMicrotasks();
    // Moves time forward by `by`, firing each timer that falls due at its due time, in order.
    void advance(std::chrono::milliseconds by);
    // Jumps the wall clock without firing timers (a changed system clock).
    void setNow(const QDateTime &now) { m_now = now; }

    int pendingTimers() const;
    // Whether an active timer falls due exactly `in` from now: a test waits (in real time) until
    // the code under test has armed the wait it expects, and only then moves time over it, so
    // time never runs on while real work (a request, a look-up on a thread) is still under way.
    bool hasTimerDueIn(std::chrono::milliseconds in) const;
    int pendingMicrotasks() const { return int(m_microtasks.size()); }

protected:
    void schedule(std::chrono::milliseconds delay, bool repeat, const std::shared_ptr<TimerHandle::State> &state,
                  Callback fire) override;

private:
    struct Entry
    {
        std::chrono::milliseconds interval;
        bool repeat;
        std::weak_ptr<TimerHandle::State> state;
        std::shared_ptr<TimerHandle::State> keepAlive;
        Callback fire;
    };
    QDateTime m_now;
    std::deque<Callback> m_microtasks;
    // due time (ms since epoch), then insertion sequence, so equal due times keep their order
    std::multimap<std::pair<qint64, quint64>, Entry> m_timers;
    quint64 m_sequence = 0;
};

// Installs a clock for the lifetime of the scope and restores the previous one.
class ClockScope
{
public:
    explicit ClockScope(Clock &clock) : m_previous(&Clock::instance()) { Clock::setInstance(&clock); }
    ~ClockScope() { Clock::setInstance(m_previous); }
    ClockScope(const ClockScope &) = delete;
    ClockScope &operator=(const ClockScope &) = delete;

private:
    Clock *m_previous;
};

} // namespace zf
