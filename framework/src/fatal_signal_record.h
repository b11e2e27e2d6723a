#pragma once

#include <QString>

namespace zf {

// The last word of a process that dies by a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE,
// SIGILL): one JSON line appended to a crash record file, of the same shape as the records of
// caught errors ({time, message, stack, fatal}) with the signal, the route shown last and the
// build beside them. Then the signal's default action ends the process as it would have without
// the handler (a core dump where the system keeps one).
//
// The handler runs with the process in any state (the heap's lock held, Qt half way through a
// change), so it only calls what is safe in a signal handler (clock_gettime, open, write, close,
// sigaction, raise) and reads only memory made ready beforehand: the file's path and the build
// are put into fixed buffers by install(), the route by setRoute() on each navigation.
class FatalSignalRecord
{
public:
    // Installs the handlers; records go to `path` (created on the first record). Again, it
    // replaces the path and the build.
    static void install(const QString &path, const QString &build);
    // The route the record names from now on; cut to the buffer's size (a few hundred bytes).
    // Costs a copy: called on every navigation, installed or not.
    static void setRoute(const QString &route);
    // The JSON text the record gives `text` (quotes, backslashes and control characters
    // escaped), cut at `capacity` bytes without splitting an escape or a UTF-8 sequence.
    static QByteArray jsonString(const QString &text, int capacity);
};

} // namespace zf
