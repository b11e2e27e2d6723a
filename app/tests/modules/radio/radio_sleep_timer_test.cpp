// The sleep timer on the fake clock: its count, text and progress, restarts, cancels and a
// countdown of 0 minutes; and the radio controller's watch, which stops a playing radio when the
// count reaches 0 and leaves every other state alone.
#include "radio_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

class RadioSleepTimerTest : public RadioTest
{
protected:
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            time.advance(1s);
    }
    // A started controller with the https station playing on the primary player.
    void playing()
    {
        start();
        controller->selectStation(station(QStringLiteral("s1"), QStringLiteral("https://stream.example.de/live.mp3")));
        pass(5s);
        ASSERT_EQ(controller->playbackState(), RadioPlaybackState::playing);
        toasts->reset();
    }
};

TEST_F(RadioSleepTimerTest, CountsDownAsClockTextWithItsProgress)
{
    EXPECT_EQ(sleepTimer->progress(), 0.0);
    EXPECT_EQ(sleepTimer->formattedRemainingTime(), QString());

    sleepTimer->startTimer(10, {});
    EXPECT_TRUE(sleepTimer->isActive());
    EXPECT_EQ(sleepTimer->remainingSeconds(), 600);
    EXPECT_EQ(sleepTimer->formattedRemainingTime(), QStringLiteral("10:00"));
    EXPECT_EQ(sleepTimer->progress(), 0.0);
    tick(300);
    EXPECT_EQ(sleepTimer->formattedRemainingTime(), QStringLiteral("05:00"));
    EXPECT_DOUBLE_EQ(sleepTimer->progress(), 0.5);

    // A new duration replaces the running one from its start.
    sleepTimer->startTimer(120, {});
    EXPECT_EQ(sleepTimer->formattedRemainingTime(), QStringLiteral("02:00:00"));
    EXPECT_EQ(sleepTimer->progress(), 0.0);
    tick();
    EXPECT_EQ(sleepTimer->formattedRemainingTime(), QStringLiteral("01:59:59"));
    tick(60 * 60 - 1);
    EXPECT_EQ(sleepTimer->formattedRemainingTime(), QStringLiteral("01:00:00"));
    tick();
    EXPECT_EQ(sleepTimer->formattedRemainingTime(), QStringLiteral("59:59"));

    sleepTimer->cancelTimer();
    EXPECT_FALSE(sleepTimer->isActive());
    EXPECT_EQ(sleepTimer->remainingSeconds(), 0);
    EXPECT_EQ(sleepTimer->progress(), 0.0);
    EXPECT_EQ(sleepTimer->formattedRemainingTime(), QString());
    tick(5);
    EXPECT_EQ(sleepTimer->remainingSeconds(), 0);
}

TEST_F(RadioSleepTimerTest, EndsAtZeroAndClearsOneTickLater)
{
    QSignalSpy ended(sleepTimer, &RadioSleepTimerService::countdownEnded);
    int completions = 0;
    sleepTimer->startTimer(1, [&] { ++completions; });
    tick(59);
    EXPECT_EQ(ended.count(), 0);
    tick();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(sleepTimer->formattedRemainingTime(), QStringLiteral("00:00"));
    EXPECT_TRUE(sleepTimer->isActive());
    EXPECT_EQ(completions, 0);
    tick();
    EXPECT_FALSE(sleepTimer->isActive());
    EXPECT_EQ(completions, 1);
    tick(10);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(completions, 1);

    // 0 minutes: idle again after one tick, never counted down to an end.
    sleepTimer->startTimer(0, [&] { ++completions; });
    EXPECT_TRUE(sleepTimer->isActive());
    EXPECT_EQ(sleepTimer->formattedRemainingTime(), QStringLiteral("00:00"));
    tick();
    EXPECT_FALSE(sleepTimer->isActive());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(completions, 2);

    // A cancelled or replaced countdown never ends, nor runs its completion.
    sleepTimer->startTimer(1, [&] { ++completions; });
    tick(30);
    sleepTimer->startTimer(1, {});
    tick(30);
    sleepTimer->cancelTimer();
    tick(120);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(completions, 2);
}

TEST_F(RadioSleepTimerTest, PresetLabelsAndTheirIcons)
{
    const std::vector<std::tuple<int, QString, QString>> cases{
        {10, QStringLiteral("10 分钟"), QStringLiteral("alarm")},
        {30, QStringLiteral("30 分钟"), QStringLiteral("access_time")},
        {60, QStringLiteral("1 小时"), QStringLiteral("schedule")},
        {90, QStringLiteral("1 小时"), QStringLiteral("bedtime")},
        {120, QStringLiteral("2 小时"), QStringLiteral("bedtime")},
        {180, QStringLiteral("3 小时"), QStringLiteral("nights_stay")},
        {360, QStringLiteral("6 小时"), QStringLiteral("nights_stay")},
    };
    for (const auto &[minutes, label, icon] : cases) {
        EXPECT_EQ(RadioSleepTimerService::getPresetName(minutes), label) << minutes;
        EXPECT_EQ(RadioSleepTimerService::presetIcon(minutes), icon) << minutes;
    }
    QList<int> offered;
    for (const QVariant &tile : RadioSleepTimerService::presets())
        offered << tile.toMap().value(QStringLiteral("minutes")).toInt();
    EXPECT_EQ(offered, (QList<int>{10, 30, 60, 120, 180, 360}));
    EXPECT_EQ(RadioSleepTimerService::startedMessage(60), QStringLiteral("电台将在 1 小时 后自动关闭"));
}

TEST_F(RadioSleepTimerTest, APlayingRadioStopsAtZeroWithOneToast)
{
    playing();
    sleepTimer->startTimer(1, {});
    tick(59);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    tick();
    zt::processEvents();
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::idle);
    EXPECT_FALSE(keepAwake.isEnabled());
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("电台已自动关闭")});
    EXPECT_EQ(toasts->titles(), QStringList{QStringLiteral("睡眠定时器")});
    // The sheet still shows 00:00 for that second, then the countdown is gone.
    EXPECT_TRUE(sleepTimer->isActive());
    tick(5);
    EXPECT_FALSE(sleepTimer->isActive());
    EXPECT_EQ(toastMessages().size(), 1);
}

TEST_F(RadioSleepTimerTest, OnlyAPlayingRadioIsStopped)
{
    playing();
    // Cancelled or replaced while playing: the radio plays on.
    sleepTimer->startTimer(10, {});
    tick(3);
    sleepTimer->startTimer(30, {});
    tick(3);
    sleepTimer->cancelTimer();
    sleepTimer->startTimer(0, {});
    tick(3);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);

    // Paused at the end: it stays paused, without a toast.
    driveVoid(controller->pause());
    sleepTimer->startTimer(1, {});
    tick(61);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::paused);
    EXPECT_TRUE(toastMessages().isEmpty()) << toastMessages().join(u'|').toStdString();
}

TEST_F(RadioSleepTimerTest, TheCountdownOutlivesTheRadioPagesAndEndsAloneWithoutThem)
{
    playing();
    sleepTimer->startTimer(2, {});
    tick(30);
    // The pages close: the controller goes, the countdown does not.
    controller->onClose();
    controller.reset();
    EXPECT_TRUE(sleepTimer->isActive());
    EXPECT_EQ(sleepTimer->formattedRemainingTime(), QStringLiteral("01:30"));

    // Reopened: the new controller sees the same countdown and stops its radio at the end.
    playing();
    EXPECT_EQ(controller->sleepTimer(), sleepTimer);
    tick(84);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
    tick();
    zt::processEvents();
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::idle);

    // No controller at the end: nothing to stop, and no timer left behind.
    controller->onClose();
    controller.reset();
    toasts->reset();
    sleepTimer->startTimer(1, {});
    tick(62);
    EXPECT_FALSE(sleepTimer->isActive());
    EXPECT_TRUE(toastMessages().isEmpty());
    playing();
    tick(120);
    EXPECT_EQ(controller->playbackState(), RadioPlaybackState::playing);
}
