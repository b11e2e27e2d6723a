// The looped-listening service under the settings its routes differ in: the toasts it shows and
// whether the repeats and the speed are held to their ranges. The playback itself is covered on
// the real player by the favourites' and the flash cards' tests.
#include "service_fixture.h"

#include "services/looped_listening/looped_listening_service.h"
#include "utils/toast_utils.h"

#include <gtest/gtest.h>

namespace {

class TestLoop : public LoopedListeningService
{
public:
    using LoopedListeningService::LoopedListeningService;
    using LoopedListeningService::startLoop;
};

LoopedListeningPolicy policy(bool clamp)
{
    LoopedListeningPolicy p;
    p.logTag = QStringLiteral("LoopedListeningTest");
    p.noItemsToast = clamp ? QStringLiteral("clamped: empty") : QStringLiteral("free: empty");
    p.nothingToPlayToast = clamp ? QStringLiteral("clamped: silent") : QStringLiteral("free: silent");
    p.finishedToast = QStringLiteral("done");
    p.clampSettings = clamp;
    return p;
}

class LoopedListeningTest : public ToastRecordingServiceFixture
{
};

} // namespace

// Held to 1 .. 10 repeats and 0.5 .. 2.0 times the speed, or taken as given.
TEST_F(LoopedListeningTest, SettingsClampedOnlyWhenThePolicySaysSo)
{
    struct Case
    {
        bool clamp;
        int repeats;
        double speed;
        int expectedRepeats;
        double expectedSpeed;
    };
    const Case cases[] = {{true, 0, 0.25, 1, 0.5}, {true, 20, 3.0, 10, 2.0}, {true, 4, 1.5, 4, 1.5},
                          {false, 0, 0.25, 0, 0.25}, {false, 20, 3.0, 20, 3.0}, {false, 4, 1.5, 4, 1.5}};
    for (const Case &c : cases) {
        TestLoop loop(policy(c.clamp));
        int changes = 0;
        QObject::connect(&loop, &LoopedListeningService::changed, [&] { ++changes; });
        loop.setRepeatCount(c.repeats);
        loop.setPlaybackSpeed(c.speed);
        EXPECT_EQ(loop.repeatCount(), c.expectedRepeats) << c.clamp << " " << c.repeats;
        EXPECT_DOUBLE_EQ(loop.playbackSpeed(), c.expectedSpeed) << c.clamp << " " << c.speed;
        const int before = changes;
        loop.setRepeatCount(c.repeats);
        loop.setPlaybackSpeed(c.speed);
        EXPECT_EQ(changes, before) << "the same value again tells nothing";
    }
}

// An empty list and a list whose chosen entries have no text each show the route's own toast;
// entries outside the list or without text stay out of the queue.
TEST_F(LoopedListeningTest, TheRoutesOwnToastsAndTheQueueItems)
{
    TestLoop loop(policy(false));
    loop.startLoop({}, {});
    EXPECT_FALSE(loop.isBrainwashMode());
    loop.startLoop({{QString(), QString(), QStringLiteral("a")}, {QStringLiteral("дом"), QStringLiteral("房子"), QStringLiteral("b")}}, {0});
    EXPECT_TRUE(loop.isBrainwashMode());
    EXPECT_EQ(loop.selectedCount(), 1);
    TestLoop clamped(policy(true));
    clamped.startLoop({}, {});
    EXPECT_EQ(toasts(), (QStringList{"free: empty", "free: silent", "clamped: empty"}));

    const QList<LoopedListeningItem> items{{QStringLiteral("дом"), QString(), QStringLiteral("1")},
                                           {QString(), QString(), QStringLiteral("2")},
                                           {QString(), QStringLiteral("猫"), QStringLiteral("3")}};
    const auto queue = LoopedListeningService::queueItems(items, {2, 1, 0, 5, -1});
    ASSERT_EQ(queue.size(), 2);
    EXPECT_EQ(queue[0].value("chinese").toString(), "猫");
    EXPECT_EQ(queue[0].value("sourceIndex").toString(), "2");
    EXPECT_EQ(queue[1].value("russian").toString(), "дом");
    EXPECT_EQ(queue[1].value("id").toString(), "1");
}
