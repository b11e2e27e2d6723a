#pragma once

#include "clock.h"

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

// Coalesces repeated or rapid calls by key: a call that is already running under a key is shared
// with whoever asks again, and a burst of calls under a key runs only the last one, after a quiet
// delay. Keys name a purpose and its parameters ("records:traditional"); calls with different
// parameters must use different keys. UI thread only. The result type is the action's (not void).
class ApiThrottleUtils
{
public:
    template<typename T>
    using Action = std::function<QCoro::Task<T>()>;

    // Runs `action`, unless a call under `key` is running: then answers that call's result (or
    // its error) without starting the action again.
    template<typename T>
    static QCoro::Task<T> deduplicateCall(QString key, Action<T> action);

    // Runs `action` once `delay` has passed without another call under `key`, and answers its
    // result. A call that a later one under the same key supersedes before its delay is over
    // answers no value, at the moment it is superseded.
    template<typename T>
    static QCoro::Task<std::optional<T>> debounceCall(QString key, Action<T> action, std::chrono::milliseconds delay);

    // A debounced call whose action is shared with a running call under the same key.
    template<typename T>
    static QCoro::Task<std::optional<T>> debounceAndDeduplicate(QString key, Action<T> action,
                                                                std::chrono::milliseconds delay);

    // Keys with a call running or waiting (tests).
    static int pendingCount() { return int(_pendingRequests().size()); }
    static int debounceCount() { return int(_debounceTimers().size()); }
    // Forgets every key (tests, between cases): a call a case left running or waiting, on that
    // case's clock and client, would otherwise hold its key in every later case, whose calls
    // under it would then wait on it for good.
    static void resetForTest();

private:
    // A result that several awaiters share; they resume when it is set.
    template<typename R>
    struct Completer
    {
        bool done = false;
        std::optional<R> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;

        void complete(std::optional<R> result, std::exception_ptr failure)
        {
            if (done)
                return;
            done = true;
            value = std::move(result);
            error = failure;
            // Taken out first: a resumed awaiter may start another call under the same key.
            auto resumed = std::move(waiters);
            waiters.clear();
            for (auto handle : resumed)
                handle.resume();
        }
        struct Awaiter
        {
            std::shared_ptr<Completer> completer;
            bool await_ready() const noexcept { return completer->done; }
            void await_suspend(std::coroutine_handle<> handle) const { completer->waiters.push_back(handle); }
            R await_resume() const
            {
                if (completer->error)
                    std::rethrow_exception(completer->error);
                return *completer->value;
            }
        };
    };

    struct Pending
    {
        std::type_index type;
        std::shared_ptr<void> completer;
    };
    struct Debounce
    {
        std::type_index type;
        std::shared_ptr<void> completer;
        zf::TimerHandle timer;
        bool fired = false;
        // Answers "no value" to the caller when a later call supersedes this one.
        std::function<void()> supersede;
    };

    static QHash<QString, Pending> &_pendingRequests();
    static QHash<QString, std::shared_ptr<Debounce>> &_debounceTimers();
    static void _logReuse(const QString &key);
    [[noreturn]] static void _typeClash(const QString &key);

    template<typename R>
    static QCoro::Task<R> _wait(std::shared_ptr<Completer<R>> completer)
    {
        const typename Completer<R>::Awaiter awaiter{completer};
        co_return co_await awaiter;
    }
    template<typename T>
    static QCoro::Task<void> _runFirst(QString key, Action<T> action, std::shared_ptr<Completer<T>> completer);
    template<typename T>
    static QCoro::Task<void> _runDebounced(QString key, Action<T> action, std::shared_ptr<Debounce> entry,
                                           std::shared_ptr<Completer<std::optional<T>>> completer);
};

template<typename T>
QCoro::Task<T> ApiThrottleUtils::deduplicateCall(QString key, Action<T> action)
{
    auto &pending = _pendingRequests();
    if (const auto it = pending.constFind(key); it != pending.cend()) {
        if (it->type != std::type_index(typeid(T)))
            _typeClash(key);
        _logReuse(key);
        return _wait(std::static_pointer_cast<Completer<T>>(it->completer));
    }
    auto completer = std::make_shared<Completer<T>>();
    pending.insert(key, Pending{std::type_index(typeid(T)), completer});
    // The first caller waits like the others; the action runs in a task of its own, so the
    // key is freed before anyone resumes with the result.
    _runFirst<T>(key, std::move(action), completer);
    return _wait(completer);
}

template<typename T>
QCoro::Task<void> ApiThrottleUtils::_runFirst(QString key, Action<T> action, std::shared_ptr<Completer<T>> completer)
{
    std::optional<T> result;
    std::exception_ptr failure;
    try {
        result = co_await action();
    } catch (...) {
        failure = std::current_exception();
    }
    auto &pending = _pendingRequests();
    if (const auto it = pending.constFind(key); it != pending.cend() && it->completer == completer)
        pending.erase(it);
    completer->complete(std::move(result), failure);
}

template<typename T>
QCoro::Task<std::optional<T>> ApiThrottleUtils::debounceCall(QString key, Action<T> action,
                                                             std::chrono::milliseconds delay)
{
    auto &timers = _debounceTimers();
    if (const auto it = timers.constFind(key); it != timers.cend()) {
        const std::shared_ptr<Debounce> earlier = *it;
        if (earlier->type != std::type_index(typeid(T)))
            _typeClash(key);
        // Only a call still waiting is superseded; one whose action already runs completes
        // with its own result.
        if (!earlier->fired) {
            earlier->timer.cancel();
            earlier->supersede();
        }
    }
    using Result = std::optional<T>;
    auto completer = std::make_shared<Completer<Result>>();
    auto entry = std::make_shared<Debounce>(Debounce{std::type_index(typeid(T)), completer, {}, false, {}});
    std::weak_ptr<Completer<Result>> weak = completer;
    entry->supersede = [weak] {
        if (auto c = weak.lock())
            c->complete(Result(), nullptr);
    };
    std::weak_ptr<Debounce> weakEntry = entry;
    entry->timer = zf::Clock::instance().singleShot(delay, [key, action = std::move(action), weakEntry]() mutable {
        auto current = weakEntry.lock();
        if (!current)
            return;
        current->fired = true;
        auto shared = std::static_pointer_cast<Completer<Result>>(current->completer);
        _runDebounced<T>(key, std::move(action), current, shared);
    });
    timers.insert(key, entry);
    return _wait(completer);
}

template<typename T>
QCoro::Task<void> ApiThrottleUtils::_runDebounced(QString key, Action<T> action, std::shared_ptr<Debounce> entry,
                                                  std::shared_ptr<Completer<std::optional<T>>> completer)
{
    std::optional<std::optional<T>> result;
    std::exception_ptr failure;
    try {
        result = std::optional<T>(co_await action());
    } catch (...) {
        failure = std::current_exception();
    }
    // A later call may have registered itself under the key meanwhile; only this call's own
    // entry is removed.
    auto &timers = _debounceTimers();
    if (const auto it = timers.constFind(key); it != timers.cend() && *it == entry)
        timers.erase(it);
    completer->complete(std::move(result), failure);
}

template<typename T>
QCoro::Task<std::optional<T>> ApiThrottleUtils::debounceAndDeduplicate(QString key, Action<T> action,
                                                                       std::chrono::milliseconds delay)
{
    Action<T> shared = [key, action = std::move(action)]() { return deduplicateCall<T>(key, action); };
    return debounceCall<T>(key, std::move(shared), delay);
}
