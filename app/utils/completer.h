#pragma once

// The one-shot result that coroutines of every layer await (the speech services, the start-up
// gate, the players and recorders of the features).

#include "clock.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace tts {

// A one-shot result that several coroutines may await. Completing it (with a value or an error)
// resumes every waiter; completing it again changes nothing. A waiter may give up after a time-out
// measured on the process clock.
template<typename T>
class TtsCompleter
{
public:
    bool isCompleted() const { return m_state->done; }
    bool sharesStateWith(const TtsCompleter &other) const { return m_state == other.m_state; }

    void complete(T value)
    {
        if (m_state->done)
            return;
        m_state->value = std::move(value);
        finish();
    }
    void completeError(std::exception_ptr error)
    {
        if (m_state->done)
            return;
        m_state->error = std::move(error);
        finish();
    }

    // The value, or the error rethrown.
    QCoro::Task<T> future() const
    {
        std::optional<T> result = co_await waitOn(m_state, std::nullopt);
        co_return std::move(*result);
    }
    // The value when it came within `timeout`; none when the time ran out.
    QCoro::Task<std::optional<T>> waitFor(std::chrono::milliseconds timeout) const
    {
        co_return co_await waitOn(m_state, timeout);
    }

private:
    struct Waiter
    {
        std::coroutine_handle<> handle;
        bool resumed = false;
        bool timedOut = false;
        zf::TimerHandle timer;
    };
    struct State
    {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::vector<std::shared_ptr<Waiter>> waiters;
    };

    void finish()
    {
        m_state->done = true;
        // Taken out first: a resumed waiter may install a new completer or wait again.
        auto waiters = std::move(m_state->waiters);
        m_state->waiters.clear();
        for (auto &waiter : waiters) {
            if (waiter->resumed)
                continue;
            waiter->resumed = true;
            waiter->timer.cancel();
            waiter->handle.resume();
        }
    }

    struct Awaiter
    {
        std::shared_ptr<State> state;
        std::optional<std::chrono::milliseconds> timeout;
        std::shared_ptr<Waiter> waiter = std::make_shared<Waiter>();
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            waiter->handle = handle;
            state->waiters.push_back(waiter);
            if (timeout) {
                waiter->timer = zf::Clock::instance().singleShot(*timeout, [w = waiter] {
                    if (w->resumed)
                        return;
                    w->resumed = true;
                    w->timedOut = true;
                    w->handle.resume();
                });
            }
        }
        std::optional<T> await_resume() const
        {
            if (waiter->timedOut)
                return std::nullopt;
            if (state->error)
                std::rethrow_exception(state->error);
            return state->value;
        }
    };

    static QCoro::Task<std::optional<T>> waitOn(std::shared_ptr<State> state,
                                                std::optional<std::chrono::milliseconds> timeout)
    {
        // A named awaiter: g++ 12 destroys a braced temporary in a co_await expression twice.
        Awaiter awaiter{std::move(state), timeout};
        co_return co_await awaiter;
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace tts
