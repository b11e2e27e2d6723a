#pragma once

// Every wait of a benchmark ends within its budget. A wait runs on the thread it waits for (the
// event loop of the main thread), so a wait that never returns, because a nested event loop or a
// call into the window system blocks under it, cannot notice its own budget: the watchdog is a
// thread of its own that ends the process with a message, naming the wait and what the main thread
// was doing, once the wait armed last has outlived its budget.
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

// Starts the watchdog thread, on the main thread (once; later calls with a name change the
// program's name and the last words; the first wait starts it if the program did not). `lastWords` runs on the watchdog's thread right before the process ends (e.g. ends a
// display server the program started); it must not touch the blocked thread's objects.
void startWatchdog(const char *program, std::function<void()> lastWords = {});

} // namespace zb
