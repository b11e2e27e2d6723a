#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

namespace zf {

class Clock;

// A handle on a scheduled one-shot or periodic timer. Copies share the timer; dropping every copy
// does not cancel it (owners that must stop a timer keep the handle and call cancel()).
class TimerHandle
{
public:
    TimerHandle() = default;
    void cancel();
    bool isActive() const;
    explicit operator bool() const { return static_cast<bool>(m_state); }

    struct State
    {
        bool active = true;
        std::function<void()> cancelHook;
    };

private:
    friend class Clock;
    explicit TimerHandle(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    std::shared_ptr<State> m_state;
};

// The one source of "now", microtasks and timers for the whole application. Everything that waits
// or reads the time goes through Clock::instance(), so tests can swap in a FakeClock and advance
// time without sleeping.
class Clock
{
public:
    using Callback = std::function<void()>;

    virtual ~Clock() = default;

    // Wall-clock time, local time zone.
    virtual QDateTime now() const = 0;
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }

    // Runs `fn` on the UI loop as soon as the current work returns, before any timer that is due.
    virtual void microtask(Callback fn) = 0;

    // Runs `fn` once after `delay`. When `context` is given and destroyed first, `fn` never runs.
    TimerHandle singleShot(std::chrono::milliseconds delay, QObject *context, Callback fn);
    TimerHandle singleShot(std::chrono::milliseconds delay, Callback fn) { return singleShot(delay, nullptr, std::move(fn)); }

    // Runs `fn` every `interval` until cancelled or until `context` is destroyed.
    TimerHandle periodic(std::chrono::milliseconds interval, QObject *context, Callback fn);

    static Clock &instance();
    // Replaces the process clock (tests); nullptr restores the system clock.
    static void setInstance(Clock *clock);

protected:
    // Schedules `fire` after `delay`; `state->active` tells whether it may still run. The
    // implementation sets `state->cancelHook` if it needs to release resources on cancel.
    virtual void schedule(std::chrono::milliseconds delay, bool repeat, const std::shared_ptr<TimerHandle::State> &state,
                          Callback fire) = 0;

private:
    TimerHandle start(std::chrono::milliseconds delay, bool repeat, QObject *context, Callback fn);
};

// The real clock: QDateTime::currentDateTime, queued calls and QTimer on the thread's event loop.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    void microtask(Callback fn) override;

protected:
    void schedule(std::chrono::milliseconds delay, bool repeat, const std::shared_ptr<TimerHandle::State> &state,
                  Callback fire) override;
};

// Awaitable pause: `co_await zf::delay(2s);` resumes on the UI loop after the delay of the
// process clock (instantly advanced by a FakeClock in tests).
struct DelayAwaiter
{
    std::chrono::milliseconds delay;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        Clock::instance().singleShot(delay, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};
inline DelayAwaiter delay(std::chrono::milliseconds d) { return DelayAwaiter{d}; }

// Awaitable hand-over to the next microtask.
struct MicrotaskAwaiter
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        Clock::instance().microtask([handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};
inline MicrotaskAwaiter nextMicrotask() { return {}; }

// The clock's "now", for files that read it often (`using zf::now;`).
inline QDateTime now() { return Clock::instance().now(); }
inline qint64 nowMs() { return Clock::instance().nowMs(); }

} // namespace zf
