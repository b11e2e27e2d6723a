// A wait of the harness that cannot end (its event loop held under a nested event loop that never
// returns, or under a call that blocks) ends the process with a report naming it; a wait that
// ended is no longer watched. Each case runs in a process of its own (a death test), since the
// watchdog ends the process it watches.
#include "waits.h"
#include "watchdog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;

// The application object of a case's process, and the watchdog with last words to show that they
// run before the process ends.
void startProcess()
{
    static int argc = 1;
    static char name[] = "bench_harness_tests";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    zb::startWatchdog("bench_harness_tests", [] { std::fputs("the watchdog's last words\n", stderr); });
}

bool gdbInstalled() { return std::system("command -v gdb >/dev/null 2>&1") == 0; }

class WatchdogTest : public testing::Test
{
protected:
    // Each case's process starts afresh from the program (Qt and the watchdog start threads).
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(WatchdogTest, SettleHeldUnderANestedEventLoopIsEndedAndNamed)
{
    // What the report holds: the settle that overran with its budget (its span and grace) and the
    // wait it lies in, the last words, and, where gdb can tell, the two event loops on the stack.
    const auto report = AllOf(HasSubstr("bench_harness_tests: the settle under a nested loop (50 ms) did not end within "
                                        "its budget of 350 ms, within the case's whole run"),
                              HasSubstr("the watchdog's last words"),
                              gdbInstalled() ? ContainsRegex("QEventLoop::exec(.|\n)*QEventLoop::exec") : ContainsRegex(""));
    EXPECT_EXIT(
        {
            startProcess();
            const zb::WatchdogScope whole(QStringLiteral("the case's whole run"), 10min);
            // A timer of the page starts an event loop of its own that nothing quits: the settle's
            // timer fires inside it, but the settle's loop lies under it and cannot return.
            QTimer::singleShot(10ms, [] {
                QEventLoop never;
                never.exec();
            });
            zb::settle(50ms, "the settle under a nested loop", 300ms);
            std::exit(0);
        },
        testing::ExitedWithCode(3), report);
}

TEST_F(WatchdogTest, SettleHeldUnderABlockingCallIsEndedWithTheMainThreadsSystemCall)
{
    const auto report = AllOf(HasSubstr("the settle over a blocking call (50 ms) did not end within its budget of 350 ms"),
#if defined(__x86_64__)
                              // The main thread's own system call (poll), not the watchdog's.
                              HasSubstr("system call 7)"),
#endif
                              HasSubstr("the watchdog's last words"));
    EXPECT_EXIT(
        {
            startProcess();
            // A reply that never comes, as a round trip to a stalled display server waits for one.
            static int fds[2];
            if (::pipe(fds) != 0)
                std::exit(1);
            QTimer::singleShot(10ms, [] {
                pollfd reply{fds[0], POLLIN, 0};
                ::poll(&reply, 1, -1);
            });
            zb::settle(50ms, "the settle over a blocking call", 300ms);
            std::exit(0);
        },
        testing::ExitedWithCode(3), report);
}

TEST_F(WatchdogTest, WaitsThatEndedAreNoLongerWatched)
{
    EXPECT_EXIT(
        {
            startProcess();
            // Short settles inside the turns of a wait for a condition end well within their
            // budgets; the later settle outlives those budgets and must not be taken for them.
            int turns = 0;
            zb::waitFor([&] {
                zb::settle(10ms, "a short settle", 100ms);
                return ++turns == 3;
            }, 5s);
            zb::settle(800ms, "a later, longer settle");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
