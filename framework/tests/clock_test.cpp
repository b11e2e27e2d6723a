/*
 * Schedules work through zf::Clock::instance() and checks when, and in what order, it runs. In the
 * FakeClock tests a zt::FakeTime is created first, and time then moves only by advance(), so hours
 * pass without a wait and the numbers come out exact. The callbacks write into locals captured by
 * reference, which the test reads after each advance. The SystemClock test has no FakeTime and
 * spins the event loop instead.
 */
#include <gtest/gtest.h>

#include "clock.h"
#include "fake_clock.h"
#include "harness.h"

#include <qcoro/qcorotask.h>

#include <QObject>

using namespace std::chrono_literals;

TEST(FakeClock, TimersFireInDueOrderAndMicrotasksFirst)
{
    zt::FakeTime time;
    QStringList order;
    auto &clock = zf::Clock::instance();
    // The returned handle is dropped here and the timer still fires, so letting go of a handle
    // does not cancel it.
    clock.singleShot(300ms, [&] { order << QStringLiteral("t300"); });
    clock.singleShot(100ms, [&] {
        order << QStringLiteral("t100");
        // Queued while the first 100 ms timer runs, this must come before the second timer due at
        // the same instant: microtasks are drained between timers, not after the whole batch.
        clock.microtask([&] { order << QStringLiteral("m-after-t100"); });
    });
    clock.singleShot(100ms, [&] { order << QStringLiteral("t100b"); });
    clock.microtask([&] { order << QStringLiteral("m0"); });

    time.advance(99ms);
    EXPECT_EQ(order, QStringList{QStringLiteral("m0")});
    time.advance(1ms);
    EXPECT_EQ(order, (QStringList{QStringLiteral("m0"), QStringLiteral("t100"), QStringLiteral("m-after-t100"),
                                  QStringLiteral("t100b")}));
    time.advance(1h);
    EXPECT_EQ(order.last(), QStringLiteral("t300"));
}

TEST(FakeClock, NowFollowsEachTimerAsItFires)
{
    zt::FakeTime time;
    const auto start = time.clock.nowMs();
    qint64 seenAt = 0;
    // The callback must read its own due time, 2000 ms after the start, although a single advance
    // covers 10000 ms.
    zf::Clock::instance().singleShot(2s, [&] { seenAt = zf::Clock::instance().nowMs(); });
    time.advance(10s);
    EXPECT_EQ(seenAt - start, 2000);
    EXPECT_EQ(time.clock.nowMs() - start, 10000);
}

TEST(FakeClock, TellsWhetherATimerFallsDueAtAGivenDistance)
{
    zt::FakeTime time;
    auto &clock = zf::Clock::instance();
    auto wait = clock.singleShot(2s, [] {});
    auto sweep = clock.periodic(3s, nullptr, [] {});
    // The distance is matched exactly, with no tolerance: 1999 ms and 2001 ms both miss a timer
    // due at 2000 ms.
    EXPECT_TRUE(time.clock.hasTimerDueIn(2s));
    EXPECT_TRUE(time.clock.hasTimerDueIn(3s));
    EXPECT_FALSE(time.clock.hasTimerDueIn(1999ms));
    EXPECT_FALSE(time.clock.hasTimerDueIn(2001ms));
    time.advance(500ms);
    EXPECT_TRUE(time.clock.hasTimerDueIn(1500ms));
    EXPECT_FALSE(time.clock.hasTimerDueIn(2s));
    wait.cancel();
    EXPECT_FALSE(time.clock.hasTimerDueIn(1500ms));
    // A periodic timer is due again one period after it fired.
    time.advance(2500ms);
    // 500 ms + 2500 ms brings the clock to 3000 ms, where the sweep fires; its next turn is at
    // 6000 ms, so 3 s away and not 0.
    EXPECT_TRUE(time.clock.hasTimerDueIn(3s));
    EXPECT_FALSE(time.clock.hasTimerDueIn(0ms));
}

TEST(FakeClock, CancelledAndOrphanedTimersNeverFire)
{
    zt::FakeTime time;
    int fired = 0;
    auto handle = zf::Clock::instance().singleShot(1s, [&] { ++fired; });
    handle.cancel();
    EXPECT_FALSE(handle.isActive());

    auto *context = new QObject;
    zf::Clock::instance().singleShot(1s, context, [&] { ++fired; });
    delete context;

    time.advance(5s);
    EXPECT_EQ(fired, 0);
    // Neither timer may linger in the queue, even as an entry that would do nothing when due.
    EXPECT_EQ(time.clock.pendingTimers(), 0);
}

TEST(FakeClock, PeriodicTimerRepeatsUntilCancelled)
{
    zt::FakeTime time;
    int ticks = 0;
    // Declared ahead of the assignment so that the callback can capture it and cancel its own
    // timer from inside, at the third tick (750 ms).
    zf::TimerHandle handle;
    handle = zf::Clock::instance().periodic(250ms, nullptr, [&] {
        if (++ticks == 3)
            handle.cancel();
    });
    time.advance(10s);
    EXPECT_EQ(ticks, 3);
}

namespace {
QCoro::Task<int> retriesAfterTwoAndFourSeconds(QList<qint64> *stamps)
{
    // Written before the first wait, so one stamp exists while 1999 ms have passed; the three
    // stamps fall at 0, 2000 and 6000 ms.
    stamps->append(zf::Clock::instance().nowMs());
    co_await zf::delay(2s);
    stamps->append(zf::Clock::instance().nowMs());
    co_await zf::delay(4s);
    stamps->append(zf::Clock::instance().nowMs());
    co_return 7;
}
} // namespace

TEST(FakeClock, AwaitedDelaysRunWithoutSleeping)
{
    zt::FakeTime time;
    QList<qint64> stamps;
    std::optional<int> result;
    retriesAfterTwoAndFourSeconds(&stamps).then([&](int v) { result = v; });
    time.advance(1999ms);
    EXPECT_EQ(stamps.size(), 1);
    time.advance(1ms);
    EXPECT_EQ(stamps.size(), 2);
    time.advance(4s);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 7);
    EXPECT_EQ(stamps[1] - stamps[0], 2000);
    EXPECT_EQ(stamps[2] - stamps[1], 4000);
}

TEST(SystemClock, RunsMicrotaskBeforeZeroTimerAndHonoursContext)
{
    QStringList order;
    auto &clock = zf::Clock::instance();
    clock.singleShot(0ms, [&] { order << QStringLiteral("timer"); });
    clock.microtask([&] { order << QStringLiteral("micro"); });
    auto *context = new QObject;
    clock.singleShot(0ms, context, [&] { order << QStringLiteral("orphan"); });
    delete context;
    ASSERT_TRUE(zt::runUntil([&] { return order.size() >= 2; }));
    // Keeps the loop turning for another 20 ms, so that an orphan callback arriving late would
    // still show up in `order`.
    zt::runUntil([] { return false; }, 20ms);
    EXPECT_EQ(order, (QStringList{QStringLiteral("micro"), QStringLiteral("timer")}));
}
