/*
 * Drives the throttling helpers on a fake clock and checks which caller gets which result, and
 * when. The test actions share one run counter, so a returned number names the run that produced
 * it and the counter tells how many runs took place. Calls are started without waiting for them,
 * made to overlap by advancing the clock, and then read through the pending objects that came
 * back. After each test the teardown checks that no key is left registered.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "utils/api_throttle_utils.h"

#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

using zt::Pending;
using zt::start;

// An action that takes `duration` and answers how many times it has run so far.
QCoro::Task<int> slowCount(std::shared_ptr<int> runs, std::chrono::milliseconds duration, bool fail)
{
    // Counted before the first suspension, so runs are numbered in the order they start, and a run
    // that later fails still uses up a number.
    const int run = ++*runs;
    co_await zf::delay(duration);
    if (fail)
        throw std::runtime_error("backend down");
    co_return run;
}

// Returns a callable, not a task, so nothing runs or is counted until the helper invokes it.
// slowCount takes its arguments by value, which keeps them in the coroutine frame even if this
// callable is gone before the delay ends.
ApiThrottleUtils::Action<int> action(std::shared_ptr<int> runs, std::chrono::milliseconds duration, bool fail = false)
{
    return [runs, duration, fail] { return slowCount(runs, duration, fail); };
}

class ApiThrottleUtilsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Lets leftover delays run out before the counts are read. The longest single wait here is
        // a 300 ms quiet delay plus a 1 s action, well under ten seconds.
        time.advance(10s);
        EXPECT_EQ(ApiThrottleUtils::pendingCount(), 0);
        EXPECT_EQ(ApiThrottleUtils::debounceCount(), 0);
    }
    zt::TempFolders folders;
    zt::FakeTime time;
    std::shared_ptr<int> runs = std::make_shared<int>(0);
};

} // namespace

TEST_F(ApiThrottleUtilsTest, DuplicateOfARunningCallSharesItsResult)
{
    auto first = start(ApiThrottleUtils::deduplicateCall<int>(QStringLiteral("records:traditional"), action(runs, 200ms)));
    time.advance(50ms);
    auto second = start(ApiThrottleUtils::deduplicateCall<int>(QStringLiteral("records:traditional"), action(runs, 200ms)));
    auto otherKey = start(ApiThrottleUtils::deduplicateCall<int>(QStringLiteral("records:flashcard"), action(runs, 200ms)));
    // The clock now stands at 250 ms: the shared run ended at 200 ms, the other key's run, begun
    // at 50 ms, ends just now.
    time.advance(200ms);
    ASSERT_TRUE(first->done && second->done && otherKey->done);
    EXPECT_EQ(first->value, 1);
    EXPECT_EQ(second->value, 1);
    EXPECT_EQ(otherKey->value, 2);
    EXPECT_EQ(ApiThrottleUtils::pendingCount(), 0);

    // A finished result is not kept: the same key starts a fresh run, the third after one for each
    // key above.
    auto third = start(ApiThrottleUtils::deduplicateCall<int>(QStringLiteral("records:traditional"), action(runs, 200ms)));
    time.advance(200ms);
    EXPECT_EQ(third->value, 3);
}

TEST_F(ApiThrottleUtilsTest, FailureReachesEveryCallerAndFreesTheKey)
{
    auto first = start(ApiThrottleUtils::deduplicateCall<int>(QStringLiteral("k"), action(runs, 100ms, true)));
    auto second = start(ApiThrottleUtils::deduplicateCall<int>(QStringLiteral("k"), action(runs, 100ms, true)));
    time.advance(100ms);
    ASSERT_TRUE(first->done && second->done);
    EXPECT_EQ(first->error, QStringLiteral("backend down"));
    EXPECT_EQ(second->error, QStringLiteral("backend down"));
    EXPECT_EQ(*runs, 1);

    // The failed run was number 1, so the retry answers 2.
    auto retry = start(ApiThrottleUtils::deduplicateCall<int>(QStringLiteral("k"), action(runs, 100ms)));
    time.advance(100ms);
    EXPECT_EQ(retry->value, 2);
}

TEST_F(ApiThrottleUtilsTest, BurstRunsOnlyTheLastCallAfterTheQuietDelay)
{
    // The outer optional belongs to the pending object; the inner one is the debounced answer,
    // empty for a superseded call.
    std::vector<std::shared_ptr<Pending<std::optional<int>>>> calls;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            time.advance(100ms);
        calls.push_back(start(ApiThrottleUtils::debounceCall<int>(QStringLiteral("page:1"), action(runs, 0ms), 300ms)));
    }
    // The superseded callers are answered at once, with no value.
    ASSERT_TRUE(calls[0]->done && calls[1]->done);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(calls[i]->value);
        EXPECT_FALSE(*calls[i]->value);
    }
    EXPECT_FALSE(calls[2]->done);

    // The last call came at 200 ms, so its quiet delay ends at 500 ms. This step stops at 499 ms,
    // the next one reaches it.
    time.advance(299ms);
    EXPECT_EQ(*runs, 0);
    time.advance(1ms);
    EXPECT_EQ(*runs, 1);
    ASSERT_TRUE(calls[2]->done);
    EXPECT_EQ(calls[2]->value, std::optional<std::optional<int>>(1));
}

TEST_F(ApiThrottleUtilsTest, CallArrivingWhileTheActionRunsIsDebouncedOnItsOwn)
{
    // A's action runs from 300 ms to 500 ms; B arrives meanwhile and C supersedes B afterwards.
    auto a = start(ApiThrottleUtils::debounceCall<int>(QStringLiteral("k"), action(runs, 200ms), 300ms));
    time.advance(400ms);
    auto b = start(ApiThrottleUtils::debounceCall<int>(QStringLiteral("k"), action(runs, 200ms), 300ms));
    // At 550 ms A has been done for 50 ms and B is still waiting for 700 ms, so C can supersede
    // it. C's action then runs from 850 ms to 1050 ms and is only the second run.
    time.advance(150ms);
    ASSERT_TRUE(a->done);
    EXPECT_EQ(a->value, std::optional<std::optional<int>>(1));
    auto c = start(ApiThrottleUtils::debounceCall<int>(QStringLiteral("k"), action(runs, 200ms), 300ms));
    EXPECT_TRUE(b->done);
    time.advance(1s);
    EXPECT_EQ(*runs, 2);
    EXPECT_EQ(c->value, std::optional<std::optional<int>>(2));
}

TEST_F(ApiThrottleUtilsTest, DebouncedCallJoinsTheRunningOneOfItsKey)
{
    auto first = start(ApiThrottleUtils::debounceAndDeduplicate<int>(QStringLiteral("k"), action(runs, 1s), 300ms));
    time.advance(400ms); // first runs until 1300 ms
    auto second = start(ApiThrottleUtils::debounceAndDeduplicate<int>(QStringLiteral("k"), action(runs, 1s), 300ms));
    // The second call's quiet delay ends at 700 ms, while the first action is still running, so it
    // takes that result and its own action is never invoked.
    time.advance(2s);
    EXPECT_EQ(*runs, 1);
    EXPECT_EQ(first->value, std::optional<std::optional<int>>(1));
    EXPECT_EQ(second->value, std::optional<std::optional<int>>(1));
}

TEST_F(ApiThrottleUtilsTest, KeyInUseWithAnotherResultTypeIsRefused)
{
    auto running = start(ApiThrottleUtils::deduplicateCall<int>(QStringLiteral("k"), action(runs, 100ms)));
    // The exception comes out of the call itself, with no task awaited, and the run already using
    // the key must still finish normally.
    EXPECT_THROW(ApiThrottleUtils::deduplicateCall<QString>(QStringLiteral("k"), [] { return QCoro::Task<QString>(); }),
                 std::logic_error);
    time.advance(100ms);
    EXPECT_EQ(running->value, 1);
}
