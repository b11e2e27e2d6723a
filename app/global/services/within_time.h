#pragma once

#include "clock.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

// Awaits `task` for at most `limit` of the process clock. Past the limit it throws
// `std::runtime_error(timeoutMessage)`; the task itself runs on and its late result is dropped.
// An exception of the task reaches the caller as it is.
template<typename T>
QCoro::Task<T> withinTime(QCoro::Task<T> task, std::chrono::milliseconds limit, const char *timeoutMessage)
{
    struct Shared
    {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::coroutine_handle<> waiter;
        void finish()
        {
            done = true;
            if (auto handle = std::exchange(waiter, nullptr))
                zf::Clock::instance().microtask([handle] { handle.resume(); });
        }
    };
    auto shared = std::make_shared<Shared>();
    [](QCoro::Task<T> inner, std::shared_ptr<Shared> s) -> QCoro::Task<void> {
        try {
            T value = co_await std::move(inner);
            if (!s->done) {
                s->value = std::move(value);
                s->finish();
            }
        } catch (...) {
            if (!s->done) {
                s->error = std::current_exception();
                s->finish();
            }
        }
    }(std::move(task), shared);
    zf::TimerHandle timer = zf::Clock::instance().singleShot(limit, [shared, timeoutMessage] {
        if (shared->done)
            return;
        shared->error = std::make_exception_ptr(std::runtime_error(timeoutMessage));
        shared->finish();
    });

    struct Awaiter
    {
        std::shared_ptr<Shared> s;
        bool await_ready() const noexcept { return s->done; }
        void await_suspend(std::coroutine_handle<> handle) const { s->waiter = handle; }
        void await_resume() const noexcept {}
    };
    // A named awaiter: g++ 12 destroys a temporary one twice, which would drop `shared` twice.
    Awaiter awaiter{shared};
    co_await awaiter;
    timer.cancel();
    if (shared->error)
        std::rethrow_exception(shared->error);
    co_return std::move(*shared->value);
}
