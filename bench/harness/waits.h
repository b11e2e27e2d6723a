#pragma once

// The harness's waits on the main thread's event loop. Each is armed on the watchdog
// (watchdog.h) for its span and a grace, so a wait whose loop cannot run (a nested event loop
// that never returns, a blocking call under it) ends the process with a report instead of
// holding the benchmark for ever.
#include "watchdog.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

namespace zb {

// What a wait of the event loop may take beyond its own span before the watchdog ends the process:
// the page's work in progress when it ends (a frame, a page made).
inline constexpr std::chrono::milliseconds waitGrace{std::chrono::seconds(30)};

// Lets the event loop run for `span`; `what` names the wait if it outlives `span` and `grace`.
inline void settle(std::chrono::milliseconds span, const char *what = "a settle of the event loop",
                   std::chrono::milliseconds grace = waitGrace)
{
    const WatchdogScope guard(QStringLiteral("%1 (%2 ms)").arg(QLatin1String(what)).arg(span.count()), span + grace);
    QEventLoop loop;
    QTimer::singleShot(span, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds (true) or `timeout` has passed (false), asking every `poll`.
inline bool waitFor(const std::function<bool()> &done, std::chrono::milliseconds timeout = std::chrono::seconds(15),
                    std::chrono::milliseconds poll = std::chrono::milliseconds(20))
{
    const WatchdogScope guard(QStringLiteral("a wait for a condition (%1 ms)").arg(timeout.count()), timeout + waitGrace);
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeout.count())
            return false;
        settle(poll, "a turn of a wait for a condition");
    }
    return true;
}

} // namespace zb
