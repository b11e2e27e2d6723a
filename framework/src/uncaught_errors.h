#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace zf {

// Where errors go that nothing else caught: exceptions escaping microtasks, timers and channel
// handlers of the UI loop. The application installs one handler at start; without one the
// error is written to the Qt message log.
class UncaughtErrors
{
public:
    // Answers true when the error counts as handled.
    using Handler = std::function<bool(const QString &error, const QString &stack)>;

    static void setHandler(Handler handler);
    // The handler in place (empty when none is), for one that wraps it.
    static Handler currentHandler();
    static void report(const QString &error, const QString &stack = {});
    static void report(const std::exception_ptr &error);

    // Runs `fn`, reporting whatever it throws.
    template<typename Fn>
    static void guard(Fn &&fn)
    {
        try {
            fn();
        } catch (...) {
            report(std::current_exception());
        }
    }
};

// Where the errors go that the UI toolkit raises while it builds a view (a page whose QML does not
// load or cannot be created). The application installs one handler at start, which decides whether
// the error is printed, recorded and reported (expected noise is none of these); without a handler
// the error is written to the Qt message log.
class UiErrors
{
public:
    using Handler = std::function<void(const QString &error, const QString &stack)>;

    static void setHandler(Handler handler);
    static void report(const QString &error, const QString &stack = {});
};

} // namespace zf
