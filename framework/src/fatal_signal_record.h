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
// change), so it only calls what is safe in a signal handler (clock_gettime, open, fstat, write,
// close, nanosleep, sigaction, raise) and reads only memory made ready beforehand: the file's
// path and the build are put into fixed buffers by install(), the route by setRoute() on each
// navigation. The record is written only into a regular file: never through a link, never into
// a FIFO or a device, and the open never waits. When two threads fault at once, the second waits
// (two seconds at most) for the first one's record before the signal goes on.
//
// The handler runs on an alternate stack, so that a stack overflow is recorded too. A thread
// has one when it is the thread that called install() or calls coverThread() itself: the
// program's own threads do (the tasks of its worker pools and the log writer). Threads that Qt
// and the libraries start for themselves have none: Qt's network, name look-up and render-loop
// threads, the media back end's, the speech synthesis engine's, and those of the
// speech-evaluation core and its wrapper (qorel, tonvexEngine: libraries loaded on their own,
// without this framework). A fault there is recorded; an overflow of their stack is not.
class FatalSignalRecord
{
public:
    // Installs the handlers; records go to `path` (created on the first record). Again, it
    // replaces the path and the build.
    static void install(const QString &path, const QString &build);
    // The route the record names from now on; cut to the buffer's size (a few hundred bytes).
    // Costs a copy: called on every navigation, installed or not.
    static void setRoute(const QString &route);
    // Gives the calling thread an alternate stack of its own for the handler (once per thread;
    // freed when the thread ends). Cheap after the first call on a thread.
    static void coverThread();
    // Opens the crash record file at `path` for appending, as every record is written: created
    // when missing, a regular file only, not through a symbolic link, without waiting. Answers
    // the descriptor, or -1. Safe in a signal handler.
    static int openRecordFile(const char *path);
    // The JSON text the record gives `text` (quotes, backslashes and control characters
    // escaped), cut at `capacity` bytes without splitting an escape or a UTF-8 sequence.
    static QByteArray jsonString(const QString &text, int capacity);
};

} // namespace zf
