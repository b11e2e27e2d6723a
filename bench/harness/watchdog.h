#pragma once

// Every wait of a benchmark ends within its budget. A wait runs on the thread it waits for (the
// event loop of the main thread), so a wait that never returns, because a nested event loop or a
// call into the window system blocks under it, cannot notice its own budget: the watchdog is a
// thread of its own that ends the process with a message once a wait has outlived its budget,
// naming the innermost such wait and the waits it lies in, the main thread's system call and,
// where gdb is installed, its stack (every thread's when it waits in a futex, for another thread).
#include <QString>

#include <chrono>
#include <functional>

namespace zb {

class WatchdogScope
{
public:
    WatchdogScope(const QString &what, std::chrono::milliseconds budget);
    ~WatchdogScope();
    WatchdogScope(const WatchdogScope &) = delete;
    WatchdogScope &operator=(const WatchdogScope &) = delete;

private:
    int m_previous;
};

// Starts the watchdog thread (once; later calls with a name change the program's name and the
// last words; the first wait starts it if the program did not). `lastWords` runs on the
// watchdog's thread right before the process ends (e.g. ends a display server the program
// started); it must not touch the blocked thread's objects. The process ends with status 3.
void startWatchdog(const char *program, std::function<void()> lastWords = {});

} // namespace zb
