#include "fatal_signal_record.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zf {

namespace {

constexpr int kPathCapacity = 4096;
constexpr int kBuildCapacity = 128;
constexpr int kRouteCapacity = 512;

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = int(sizeof(kSignals) / sizeof(kSignals[0]));

// Everything the handler reads, ready before it runs. The texts are NUL-terminated; their last
// byte is never written.
char g_path[kPathCapacity];
char g_build[kBuildCapacity];
// Two route slots: setRoute() fills the one the handler does not read, then switches to it.
char g_routes[2][kRouteCapacity];
std::atomic<int> g_route{0};
// The first fatal signal writes the record; one on another thread meanwhile waits for it (a
// while at most) before it goes on, so that the process does not end half way through the line.
std::atomic<bool> g_recording{false};
std::atomic<bool> g_recorded{false};
constexpr long kWaitStepNs = 1000 * 1000;
constexpr int kWaitSteps = 2000; // two seconds
// What each signal did before install(): what it does again once the record is written.
struct sigaction g_previous[kSignalCount];
bool g_installed = false;
// A stack of its own for the handler, so an overflow of a thread's stack is recorded too. The
// installing thread uses this one; each thread the program starts maps its own (coverThread).
constexpr size_t kAltStackBytes = 64 * 1024;
alignas(16) char g_altStack[kAltStackBytes];
// The record being written (static, not on the small signal stack).
char g_line[kPathCapacity + kRouteCapacity + kBuildCapacity];

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the handler may only touch lock-free atomics");

const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    }
    return "SIGNAL";
}

// A writer into g_line that stops at its end.
struct Line
{
    char *at = g_line;
    char *const end = g_line + sizeof(g_line);

    void text(const char *s)
    {
        while (*s && at < end)
            *at++ = *s++;
    }
    void digits(long value, int width)
    {
        char buffer[24];
        int n = 0;
        do {
            buffer[n++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0 && n < int(sizeof(buffer)));
        while (n < width && n < int(sizeof(buffer)))
            buffer[n++] = '0';
        while (n > 0 && at < end)
            *at++ = buffer[--n];
    }
    // "2026-12-29T07:00:00.123Z", as the other records give their time.
    void utcTime(const timespec &now)
    {
        long days = long(now.tv_sec / 86400);
        const long seconds = long(now.tv_sec % 86400);
        // The civil date of a day count since 1970-01-01.
        days += 719468;
        const long era = days / 146097;
        const long dayOfEra = days - era * 146097;
        const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const long shifted = (5 * dayOfYear + 2) / 153;
        const long day = dayOfYear - (153 * shifted + 2) / 5 + 1;
        const long month = shifted < 10 ? shifted + 3 : shifted - 9;
        const long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
        digits(year, 4);
        text("-");
        digits(month, 2);
        text("-");
        digits(day, 2);
        text("T");
        digits(seconds / 3600, 2);
        text(":");
        digits(seconds / 60 % 60, 2);
        text(":");
        digits(seconds % 60, 2);
        text(".");
        digits(now.tv_nsec / 1000000, 3);
        text("Z");
    }
};

void writeRecord(int signal)
{
    if (!g_path[0])
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const char *name = signalName(signal);
    Line line;
    line.text("{\"time\":\"");
    line.utcTime(now);
    line.text("\",\"message\":\"Fatal signal ");
    line.text(name);
    line.text("\",\"stack\":\"\",\"fatal\":true,\"signal\":\"");
    line.text(name);
    line.text("\",\"route\":\"");
    line.text(g_routes[g_route.load() & 1]);
    line.text("\",\"build\":\"");
    line.text(g_build);
    line.text("\"}");
    // The line ends the record even when it was cut.
    if (line.at == line.end)
        --line.at;
    *line.at++ = '\n';

    const int fd = FatalSignalRecord::openRecordFile(g_path);
    if (fd < 0)
        return;
    const char *from = g_line;
    while (from < line.at) {
        const ssize_t written = ::write(fd, from, size_t(line.at - from));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        from += written;
    }
    ::close(fd);
}

void onFatalSignal(int signal)
{
    const int savedErrno = errno;
    if (!g_recording.exchange(true)) {
        writeRecord(signal);
        g_recorded.store(true);
    } else {
        // Another thread is writing the record: ending the process now would cut it off.
        const timespec step{0, kWaitStepNs};
        for (int i = 0; i < kWaitSteps && !g_recorded.load(); ++i)
            ::nanosleep(&step, nullptr);
    }
    // What the signal did before (the default: end the process), then the signal again; it
    // arrives once this handler returns, or at once on a thread that does not block it.
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] == signal) {
            ::sigaction(signal, &g_previous[i], nullptr);
            break;
        }
    }
    errno = savedErrno;
    ::raise(signal);
}

void copyInto(char *buffer, int capacity, const QByteArray &bytes)
{
    const int n = std::min(int(bytes.size()), capacity - 1);
    std::memcpy(buffer, bytes.constData(), size_t(n));
    buffer[n] = '\0';
}

// The alternate stack of a thread the program started, given back when the thread ends.
struct ThreadStack
{
    void *memory = nullptr;
    ~ThreadStack()
    {
        if (!memory)
            return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        ::munmap(memory, kAltStackBytes);
    }
};
thread_local ThreadStack t_stack;
thread_local bool t_covered = false;

} // namespace

int FatalSignalRecord::openRecordFile(const char *path)
{
    // Never through a link, never waiting for a reader of a FIFO, and only ever into a regular
    // file: a FIFO that has a reader, or a device, is refused once opened.
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0)
        return -1;
    struct stat status{};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void FatalSignalRecord::coverThread()
{
    if (t_covered)
        return;
    t_covered = true;
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return;
    void *memory = ::mmap(nullptr, kAltStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kAltStackBytes;
    if (::sigaltstack(&stack, nullptr) != 0) {
        ::munmap(memory, kAltStackBytes);
        return;
    }
    t_stack.memory = memory;
}

QByteArray FatalSignalRecord::jsonString(const QString &text, int capacity)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    for (int i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8.at(i));
        QByteArray piece;
        if (c == '"' || c == '\\') {
            piece = QByteArray(1, '\\') + char(c);
        } else if (c < 0x20) {
            piece = QByteArray("\\u00") + QByteArray::number(c, 16).rightJustified(2, '0');
        } else {
            // A whole UTF-8 sequence at once, so a cut never splits one.
            int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            piece = utf8.mid(i, length);
            i += int(piece.size()) - 1;
        }
        if (out.size() + piece.size() > capacity)
            break;
        out += piece;
    }
    return out;
}

void FatalSignalRecord::install(const QString &path, const QString &build)
{
    copyInto(g_path, kPathCapacity, path.toLocal8Bit());
    copyInto(g_build, kBuildCapacity, jsonString(build, kBuildCapacity - 1));
    if (g_installed)
        return;
    g_installed = true;

    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof(g_altStack);
    if (::sigaltstack(&stack, nullptr) == 0)
        t_covered = true;

    struct sigaction action{};
    action.sa_handler = onFatalSignal;
    // A second fatal signal on the thread that is writing waits until the handler returns (and
    // then ends the process) rather than waiting for a record that thread is itself writing.
    sigemptyset(&action.sa_mask);
    for (const int blocked : kSignals)
        sigaddset(&action.sa_mask, blocked);
    action.sa_flags = SA_ONSTACK;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
}

void FatalSignalRecord::setRoute(const QString &route)
{
    const int next = (g_route.load() + 1) & 1;
    copyInto(g_routes[next], kRouteCapacity, jsonString(route, kRouteCapacity - 1));
    g_route.store(next);
}

} // namespace zf
