#include "watchdog.h"

#include <QByteArray>
#include <QFile>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace zb {

namespace {

using Clock = std::chrono::steady_clock;

// The armed waits, innermost last; a slot's deadline is 0 when it is free.
struct Armed
{
    std::mutex mutex;
    std::array<Clock::rep, 16> deadlines{};
    std::array<QByteArray, 16> names;
    std::array<qint64, 16> budgets{};
    int depth = 0;
    const char *program = program_invocation_short_name;
    std::function<void()> lastWords;
};

Armed &armed()
{
    static Armed instance;
    return instance;
}

// What the main thread (the process's first, whose id is the process's) waits in: the kernel's
// wait channel and the system call it is in (7 is poll, 202 futex on x86-64).
QByteArray mainThreadState()
{
    const auto read = [](const char *what) {
        QFile file(QStringLiteral("/proc/self/task/%1/%2").arg(::getpid()).arg(QLatin1String(what)));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("?");
    };
    return "wait channel " + read("wchan") + ", system call " + read("syscall").split(' ').value(0);
}

// Whether the main thread waits in a futex (202 on x86-64): then it waits for another thread.
bool waitsForAnotherThread(const QByteArray &state) { return state.endsWith("system call 202"); }

// The main thread's stack, where gdb is installed: what it blocks in; every thread's when it
// waits for another one.
void printStacks(bool everyThread)
{
    if (::system("command -v gdb >/dev/null 2>&1") != 0)
        return;
    QByteArray command = "timeout 60 gdb -p " + QByteArray::number(::getpid()) + " -batch -nx -ex 'thread apply 1 bt 60'";
    if (everyThread)
        command += " -ex 'thread apply all bt 20'";
    command += " 2>/dev/null | grep -E '^(#|Thread )' >&2";
    [[maybe_unused]] const int status = ::system(command.constData());
}

void watch()
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Armed &a = armed();
        std::unique_lock lock(a.mutex);
        const Clock::rep now = Clock::now().time_since_epoch().count();
        // The innermost wait past its budget is the one named; the waits it lies in follow.
        for (int i = a.depth - 1; i >= 0; --i) {
            if (a.deadlines[i] == 0 || now < a.deadlines[i])
                continue;
            QByteArray within;
            for (int j = i - 1; j >= 0; --j)
                within += (within.isEmpty() ? ", within " : ", ") + a.names[j];
            const QByteArray state = mainThreadState();
            std::fprintf(stderr, "%s: %s did not end within its budget of %lld ms%s (the main thread: %s); ending\n", a.program,
                         a.names[i].constData(), static_cast<long long>(a.budgets[i]), within.constData(), state.constData());
            std::fflush(stderr);
            std::function<void()> lastWords = a.lastWords;
            lock.unlock();
            printStacks(waitsForAnotherThread(state));
            if (lastWords)
                lastWords();
            std::fflush(stdout);
            std::fflush(stderr);
            ::_exit(3);
        }
    }
}

} // namespace

WatchdogScope::WatchdogScope(const QString &what, std::chrono::milliseconds budget)
{
    // A benchmark that did not start the watchdog itself gets it with its first wait.
    startWatchdog(nullptr);
    Armed &a = armed();
    std::lock_guard lock(a.mutex);
    m_previous = a.depth;
    if (a.depth < int(a.deadlines.size())) {
        a.deadlines[a.depth] = (Clock::now() + budget).time_since_epoch().count();
        a.names[a.depth] = what.toLocal8Bit();
        a.budgets[a.depth] = budget.count();
        ++a.depth;
    }
}

WatchdogScope::~WatchdogScope()
{
    Armed &a = armed();
    std::lock_guard lock(a.mutex);
    for (int i = m_previous; i < a.depth; ++i)
        a.deadlines[i] = 0;
    a.depth = m_previous;
}

void startWatchdog(const char *program, std::function<void()> lastWords)
{
    Armed &a = armed();
    static std::once_flag started;
    if (program) {
        std::lock_guard lock(a.mutex);
        a.program = program;
        a.lastWords = std::move(lastWords);
    }
    std::call_once(started, [] { std::thread(watch).detach(); });
}

} // namespace zb
