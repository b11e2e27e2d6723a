// The cloud-voice request throttle on the fake clock.
#include "speech/global_tts_request_throttle.h"

#include "harness.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Drives the throttle on a fake clock, with its 60 s window preloaded through `_recordGrant` so
// that no test has to make 160 requests. Recorded grants fill the window but leave the counters
// alone, so the totals and active counts checked below come from `requestToken` calls. `time` is
// declared before `throttle`, so the fake clock is in place before the throttle is built and goes
// away after it.
class ThrottleTest : public ::testing::Test
{
protected:
    // `count` grants spread over the last 50 s, oldest first.
    void fill(int count)
    {
        const QDateTime now = time.clock.now();
        for (int i = 0; i < count; ++i)
            throttle._recordGrant(now.addMSecs(-50'000 + i * 100));
    }

    zt::FakeTime time;
    GlobalTtsRequestThrottle throttle;
};

TEST_F(ThrottleTest, FullWindowRefusesAllButCritical)
{
    // These grants are 50 s to 34.2 s old: all still count in the window, and none falls in the
    // last second, where the limit of three would interfere.
    fill(159);
    EXPECT_EQ(zt::await(throttle.requestToken(TtsRequestPriority::low)), true);
    EXPECT_EQ(throttle.requestTimestamps().size(), 160);
    EXPECT_FALSE(throttle.isThrottled.value());

    EXPECT_EQ(zt::await(throttle.requestToken(TtsRequestPriority::low)), false);
    EXPECT_TRUE(throttle.isThrottled.value());
    // Capacity returns when the oldest grant turns 60 s old, here 10 s from now.
    EXPECT_EQ(throttle.estimatedRecoveryTime.value(), throttle.requestTimestamps().first().addSecs(60));
    EXPECT_EQ(throttle.rejectedRequests(), 1);
    EXPECT_EQ(throttle.totalRequests(), 2);
    EXPECT_EQ(throttle.activeRequests.value(), 1);
}

TEST_F(ThrottleTest, CriticalWaitsForTheOldestGrantToAge)
{
    const QDateTime now = time.clock.now();
    throttle._recordGrant(now.addSecs(-55));
    for (int i = 1; i < 160; ++i)
        throttle._recordGrant(now.addSecs(-20));
    // The oldest grant leaves the window 5 s on, inside the critical wait.
    auto granted = zt::start(throttle.requestToken(TtsRequestPriority::critical));
    time.advance(4900ms);
    EXPECT_FALSE(granted->done);
    time.advance(300ms);
    ASSERT_TRUE(granted->done);
    EXPECT_EQ(granted->value, true);
    EXPECT_EQ(throttle.rejectedRequests(), 0);
    EXPECT_EQ(throttle.activeRequests.value(), 1);
}

TEST_F(ThrottleTest, CriticalGivesUpAfterTenSeconds)
{
    const QDateTime now = time.clock.now();
    for (int i = 0; i < 160; ++i)
        throttle._recordGrant(now.addMSecs(-30'000));
    // The grants need another 30 s to expire, longer than a critical request waits.
    auto granted = zt::start(throttle.requestToken(TtsRequestPriority::critical));
    time.advance(10'100ms);
    ASSERT_TRUE(granted->done);
    EXPECT_EQ(granted->value, false);
    EXPECT_EQ(throttle.rejectedRequests(), 1);
}

TEST_F(ThrottleTest, FourthRequestInOneSecondWaitsASecond)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(zt::await(throttle.requestToken(TtsRequestPriority::normal)), true);
    auto fourth = zt::start(throttle.requestToken(TtsRequestPriority::normal));
    time.advance(999ms);
    EXPECT_FALSE(fourth->done);
    time.advance(1ms);
    ASSERT_TRUE(fourth->done);
    EXPECT_EQ(fourth->value, true);
    // The grant is stamped when it is given, not when it was asked for.
    EXPECT_EQ(throttle.requestTimestamps().last(), time.clock.now());
}

TEST_F(ThrottleTest, WindowEdgeAndRelease)
{
    const QDateTime now = time.clock.now();
    throttle._recordGrant(now.addSecs(-60));
    // The older grant is recorded last, so a cleanup that stopped at the first live entry would
    // leave two. Exactly 60 s still counts as inside the window.
    throttle._recordGrant(now.addMSecs(-60'001));
    throttle._cleanupExpiredTimestamps();
    ASSERT_EQ(throttle.requestTimestamps().size(), 1);
    EXPECT_EQ(throttle.requestTimestamps().first(), now.addSecs(-60));

    // No token is held here, so the count must stay at 0 and not drop to -1.
    throttle.releaseToken();
    EXPECT_EQ(throttle.activeRequests.value(), 0);
}

} // namespace
